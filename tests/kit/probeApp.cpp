// SPDX-License-Identifier: Zlib
// An application module for the kit's own tests: it logs what reaches it and
// draws with the GL functions of the forms applications use (glColor3ub,
// glRectf, glVertex2f under a translation).
#include "probeApp.h"

#include <GL/gl.h>

void probeApp::draw()
{
    // Each handler first appends one text entry to events, so the log keeps every call in the
    // order it arrived.
    events.emplace_back("draw");
    // With lighting off, the glColor values are the colours drawn, not inputs to a lighting
    // calculation.
    glDisable(GL_LIGHTING);
    glColor3ub(255, 0, 51);
    glRectf(10.0f, 20.0f, 30.0f, 60.0f);
    // The push and pop confine the translation to the point, which lands at (105, 57); the
    // rectangle and anything drawn later see the matrix as it was.
    glPushMatrix();
    glTranslatef(100.0f, 50.0f, 0.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_POINTS);
    glVertex2f(5.0f, 7.0f);
    glEnd();
    glPopMatrix();
}

void probeApp::idle()
{
    events.emplace_back("idle");
}

void probeApp::resize(float x, float y, float w, float h)
{
    // Width and height are truncated for the log (800.7 logs as 800), while the base class still
    // gets the exact floats.
    events.emplace_back("resize " + std::to_string(int(w)) + " " + std::to_string(int(h)));
    zrApp::resize(x, y, w, h);
}

void probeApp::mouseDown(float x, float y, int button)
{
    // Coordinates are truncated toward zero, so a press at (12.9, -0.5) logs as "down 12 0".
    events.emplace_back("down " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                        std::to_string(button));
}

void probeApp::mouseUp(float x, float y, int button)
{
    events.emplace_back("up " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                        std::to_string(button));
}

void probeApp::mouseDrag(float x, float y)
{
    events.emplace_back("drag " + std::to_string(int(x)) + " " + std::to_string(int(y)));
}

void probeApp::mouseMove(float x, float y)
{
    events.emplace_back("move " + std::to_string(int(x)) + " " + std::to_string(int(y)));
}

void probeApp::keyDown(char key)
{
    // The key is logged as its character code: 'f' logs "key 102".
    events.emplace_back("key " + std::to_string(int(key)));
    if (key == 'f') {
        zruDebug(1, "probeApp: a fatal diagnostic");
    }
    zrApp::keyDown(key);
}

void probeApp::specialKeyDown(int key)
{
    events.emplace_back("special " + std::to_string(key));
    zrApp::specialKeyDown(key);
}

zrApp* makeApp(void)
{
    // Each call makes a new probeApp whose event log starts empty.
    return new probeApp();
}

const char my_type[4] = "App";
