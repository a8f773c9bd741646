// SPDX-License-Identifier: Zlib
// A test-only application that asks for window sizes on key presses, so a
// test on a real X display can show what the window system is offered:
// 'b' asks for sizes the window system cannot take (each must be refused
// with a diagnostic, the window and the process untouched), 'g' asks for
// 300 x 200, 'c' turns the picture from blue-grey to orange (an input whose
// effect shows, so the test knows the keys before it have been handled).
// Esc and F1 are zrApp's.
#include <zru.h>

#include <GL/gl.h>

#include <climits>

class windowSizeApp : public zrApp {
public:
    void draw() override
    {
        glClearColor(red, 0.4f, 0.6f - red / 2.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void keyDown(char key) override
    {
        if (key == 'b') {
            const int refused[][2] = {{0, 600}, {800, -1}, {40000, 600}, {32768, 32768}, {INT_MIN, INT_MAX}};
            for (const auto& size : refused) {
                zruSetIntegerv(ZRU_WINDOW_SIZE, size);
            }
        } else if (key == 'c') {
            red = 1.0f;
        } else if (key == 'g') {
            const int size[2] = {300, 200};
            zruSetIntegerv(ZRU_WINDOW_SIZE, size);
        } else {
            zrApp::keyDown(key);
        }
    }

private:
    float red = 0.2f;
};

zrApp* makeApp(void)
{
    return new windowSizeApp();
}

const char my_type[4] = "App";
