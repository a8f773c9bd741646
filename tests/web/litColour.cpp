// SPDX-License-Identifier: Zlib
// A test-only application: two squares drawn with lighting on, as the frame
// leaves it, in red and in blue. With the colour material that the frame
// turns on, each takes its colour from glColor4f.
#include "zru.h"

#include <GL/gl.h>

namespace {

// A square of side 100 centred on window pixel (x, 300), facing the viewer.
void square(float x)
{
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertex3f(x - 50.0f, 250.0f, 0.0f);
    glVertex3f(x + 50.0f, 250.0f, 0.0f);
    glVertex3f(x + 50.0f, 350.0f, 0.0f);
    glVertex3f(x - 50.0f, 350.0f, 0.0f);
    glEnd();
}

class litColour : public zrApp {
public:
    void draw() override
    {
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        square(200.0f);
        glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
        square(500.0f);
    }
};

} // namespace

zrApp* makeApp(void)
{
    return new litColour();
}

const char my_type[4] = "App";
