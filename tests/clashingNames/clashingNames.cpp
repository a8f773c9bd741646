// SPDX-License-Identifier: Zlib
// An application whose own globals carry every name the framework uses
// inside (its GLUT callbacks, its window table and window-mode variables, its
// frame counter and helpers). It links only if the framework keeps those
// names to itself, and it draws right only if each side uses its own: the
// square sits where this module's reshape put it, in the colour its own
// counters give.
#include <zru.h>

#include <GL/gl.h>

// The framework's internal names, defined here as this module's own.
zrApp* apps[10];
int aafullScreen, aahaveShrunk, aaWinX, aaWinY, aaWinW, aaWinH;
int aaFrameLeft, aaFrameTop, aafullWidth, aafullHeight, aaLastMouseButton, aaGrabCount;
unsigned char aaValidWindowSize;
int frameDepth;
int windDownCount;
int lastFrameWidth, lastFrameHeight;

// A square a quarter of the window's size, centred.
void reshape(int width, int height)
{
    aaWinW = width / 4;
    aaWinH = height / 4;
    aaWinX = (width - aaWinW) / 2;
    aaWinY = (height - aaWinH) / 2;
}
void display_cb()
{
    ++frameDepth;
}
void idle_cb()
{
    ++aaGrabCount;
}
void reshape_cb(int width, int height)
{
    reshape(width, height);
}
void mouse_cb(int button, int /*state*/, int /*x*/, int /*y*/)
{
    aaLastMouseButton = button;
}
void motion_cb(int /*x*/, int /*y*/) {}
void passive_motion_cb(int /*x*/, int /*y*/) {}
void keyboard_cb(unsigned char /*key*/, int /*x*/, int /*y*/) {}
void special_key_cb(int /*key*/, int /*x*/, int /*y*/) {}
void winddown_cb() {}
void frameStepUp() {}
void frameStepDown() {}
void updateTelaViewConstants() {}
void zruResetToStartUp() {}
float flipMouseY(int y, int windowHeight)
{
    return static_cast<float>(windowHeight - y);
}
int truncToInt(float value)
{
    return static_cast<int>(value) + 1;
}

class clashingNames : public zrApp {
public:
    void idle() override { idle_cb(); }
    void resize(float x, float y, float w, float h) override
    {
        zrApp::resize(x, y, w, h);
        reshape_cb(static_cast<int>(w), static_cast<int>(h));
    }
    void draw() override
    {
        display_cb();
        glDisable(GL_LIGHTING);
        // Green while this module's counters count its own frames; red if
        // someone else's calls reached them.
        const bool own = frameDepth > 0 && aaGrabCount >= 0 && truncToInt(1.5f) == 2;
        glColor4f(own ? 0.0f : 1.0f, own ? 1.0f : 0.0f, 0.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex3f(static_cast<float>(aaWinX), static_cast<float>(aaWinY), 0.0f);
        glVertex3f(static_cast<float>(aaWinX + aaWinW), static_cast<float>(aaWinY), 0.0f);
        glVertex3f(static_cast<float>(aaWinX + aaWinW), static_cast<float>(aaWinY + aaWinH), 0.0f);
        glVertex3f(static_cast<float>(aaWinX), static_cast<float>(aaWinY + aaWinH), 0.0f);
        glEnd();
    }
};

zrApp* makeApp(void)
{
    apps[0] = new clashingNames();
    return apps[0];
}

const char my_type[4] = "App";
