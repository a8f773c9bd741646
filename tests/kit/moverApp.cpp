// SPDX-License-Identifier: Zlib
#include "moverApp.h"

#include <GL/glut.h>

#include <cstdio>

moverApp::moverApp()
{
    // The rate is set in the constructor, before the framework paces any frame.
    zruFrameRate = frameRate;
    zruTextLoadFont(0, "8x13");
}

void moverApp::idle()
{
    const int now = zruCurrentTimeMillis();
    // The first pass only records the clock. For example, 500 ms later with Right held the square
    // moves 120 * 0.5 = 60 pixels, or 120 pixels with Shift.
    const float step =
        lastTick < 0 ? 0.0f : speed * (fast ? 2.0f : 1.0f) * static_cast<float>(now - lastTick) / 1000.0f;
    lastTick = now;
    switch (held) {
    case GLUT_KEY_LEFT: x -= step; break;
    case GLUT_KEY_RIGHT: x += step; break;
    case GLUT_KEY_DOWN: y -= step; break;
    case GLUT_KEY_UP: y += step; break;
    default: break;
    }
}

void moverApp::draw()
{
    ++frames;
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 0.5f, 0.0f);
    glRectf(x, y, x + size, y + size);
    char label[64];
    std::snprintf(label, sizeof label, "%d, %d", static_cast<int>(x), static_cast<int>(y));
    glColor3f(1.0f, 1.0f, 1.0f);
    zruTextDraw(x, y + size + 4.0f, label);
}

void moverApp::specialKeyDown(int key)
{
    // GLUT numbers the arrows 100 to 103 from Left to Down, so this range catches exactly the four
    // arrows; any other key goes to zrApp.
    if (key >= GLUT_KEY_LEFT && key <= GLUT_KEY_DOWN) {
        held = key;
        fast = (zruModifiers() & GLUT_ACTIVE_SHIFT) != 0;
        return;
    }
    zrApp::specialKeyDown(key);
}

void moverApp::specialKeyUp(int key)
{
    // Releasing a key other than the held one leaves the square moving.
    if (key == held) {
        held = 0;
    }
}

zrApp* makeApp(void)
{
    return new moverApp();
}

const char my_type[4] = "App";
