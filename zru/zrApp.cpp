// SPDX-License-Identifier: Zlib
// The application class, its module state and the GLUT callbacks that turn
// window events into calls of the application object's virtual operations.
#include "zruInternal.h"

#include <GL/glut.h>
// After GLUT's own header: the frame-extent queries of freeglut.
#include <GL/freeglut_ext.h>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace zru;

namespace {

constexpr int appSlots = static_cast<int>(sizeof apps / sizeof apps[0]);

bool hasAppSlot(int windowId)
{
    return windowId >= 1 && windowId < appSlots;
}

// Every callback finds its object here, afresh for each call; a window with
// no slot or an empty slot has no object and its events are dropped.
zrApp* currentApp()
{
    const int windowId = glutGetWindow();
    return hasAppSlot(windowId) ? apps[windowId] : nullptr;
}

// Clamps a 64-bit result into the int range.
int clampToInt(long long value)
{
    constexpr long long lowest = std::numeric_limits<int>::min();
    constexpr long long highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : (value > highest ? highest : value));
}

// The nearest width or height that a Set of ZRU_WINDOW_SIZE accepts.
int windowSide(int pixels)
{
    return pixels < 1 ? 1 : (pixels > zruMaxWindowSide ? zruMaxWindowSide : pixels);
}

// One frame extent of the current window as GLUT reports it, in pixels; 0
// when there is none to report (no window manager, no frame) and for a
// nonsensical negative answer.
int frameExtent(GLenum which)
{
    const int extent = glutGet(which);
    return extent > 0 ? extent : 0;
}

void bindToCurrentWindow(zrApp* app)
{
    const int windowId = glutGetWindow();
    if (hasAppSlot(windowId)) {
        apps[windowId] = app;
    } else {
        char message[80];
        std::snprintf(message, sizeof message, "zrApp: window %d has no application slot", windowId);
        zruDebug(2, message);
    }
    glutDisplayFunc(display_cb);
    glutMouseFunc(mouse_cb);
    glutMotionFunc(motion_cb);
    glutPassiveMotionFunc(passive_motion_cb);
    glutIdleFunc(idle_cb);
    glutKeyboardFunc(keyboard_cb);
    glutSpecialFunc(special_key_cb);
    glutReshapeFunc(reshape_cb);
    glutKeyboardUpFunc(keyboard_up_cb);
    glutSpecialUpFunc(special_up_cb);
}

// The frame rate asked for: zruFrameRate when the state interface would take
// it, otherwise 0 (continuous).
int askedFrameRate()
{
    return isFrameRate(zruFrameRate) ? zruFrameRate : 0;
}

// Arms the timer for the next paced frame, due at aaNextFrameAt.
void armFrameTimer()
{
    // Rounded up to whole milliseconds, less what sums of 1000 / rate may
    // gather in rounding, so that a frame due at a whole millisecond is not
    // put off to the next one.
    const double wait = aaNextFrameAt - glutGet(GLUT_ELAPSED_TIME) - 1e-6;
    const unsigned int milliseconds = wait > 0.0 ? static_cast<unsigned int>(std::ceil(wait)) : 0U;
    glutTimerFunc(milliseconds, frame_timer_cb, aaPacingRound);
}

// GLUT reports modifiers only inside key and button callbacks: they are
// kept for the operation that runs and for the drags and moves that follow.
void noteModifiers()
{
    aaModifiers = glutGetModifiers();
}

} // namespace

float zru::flipMouseY(int y, int windowHeight)
{
    // In 64 bits, so that no window height or position can overflow.
    return static_cast<float>(static_cast<long long>(windowHeight) - 1 - y);
}

int zru::truncToInt(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) { // 2^31 as a float
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

// ---------------------------------------------------------------------------
// zrApp

zrApp::zrApp() : X(0.0f), Y(0.0f), W(100.0f), H(100.0f)
{
    aaGrabCount = -1;
    aaValidWindowSize = 0;
}

void zrApp::idle() {}

void zrApp::draw() {}

void zrApp::selfStart()
{
    bindToCurrentWindow(this);
    int size[2] = {0, 0};
    zruGetIntegerv(ZRU_WINDOW_SIZE, size);
    resize(0.0f, 0.0f, static_cast<float>(size[0]), static_cast<float>(size[1]));
    setFocus(true);
    glutMainLoop();
}

void zrApp::subStart()
{
    bindToCurrentWindow(this);
}

void zrApp::setFocus(bool /*focused*/) {}

void zrApp::setParent(void* /*parent*/) {}

void zrApp::resize(float x, float y, float w, float h)
{
    X = x;
    Y = y;
    W = w;
    H = h;
}

bool zrApp::pointInside(float x, float y)
{
    return x >= 0.0f && y >= 0.0f && x < W && y < H; // NaN fails every comparison
}

void zrApp::mouseMove(float /*x*/, float /*y*/) {}

void zrApp::mouseDown(float /*x*/, float /*y*/, int /*button*/) {}

void zrApp::mouseDrag(float /*x*/, float /*y*/) {}

void zrApp::mouseDrag(float /*x*/, float /*y*/, int /*button*/) {}

void zrApp::mouseUp(float /*x*/, float /*y*/, int /*button*/) {}

void zrApp::keyUp(char /*key*/) {}

void zrApp::specialKeyUp(int /*key*/) {}

void zrApp::keyDown(char key)
{
    if (key == 27) { // Esc
        zruClose();
    }
}

void zrApp::specialKeyDown(int key)
{
    if (key != GLUT_KEY_F1) {
        return;
    }
    if (aafullScreen != 0) {
        if (aahaveShrunk == 0) {
            // The first window is derived from the full-screen size once.
            aahaveShrunk = 1;
            aaWinX = 35;
            aaWinY = 55;
            aaWinW = clampToInt(static_cast<long long>(zruWindowWidth) - 70);
            aaWinH = clampToInt(static_cast<long long>(zruWindowHeight) - 90);
        }
        aafullScreen = 0;
        aafullWidth = truncToInt(W);
        aafullHeight = truncToInt(H);
        // On a screen smaller than the margins (or after an absurd resize)
        // the window still gets a size the window system takes.
        const int size[2] = {windowSide(aaWinW), windowSide(aaWinH)};
        zruSetIntegerv(ZRU_WINDOW_SIZE, size); // a reshape request also leaves full screen
        // GLUT reports where the content starts but places the frame: ask
        // for the frame's position that puts the content back where it was.
        glutPositionWindow(clampToInt(static_cast<long long>(aaWinX) - aaFrameLeft),
                           clampToInt(static_cast<long long>(aaWinY) - aaFrameTop));
    } else {
        aafullScreen = 1;
        aaWinX = glutGet(GLUT_WINDOW_X);
        aaWinY = glutGet(GLUT_WINDOW_Y);
        aaFrameLeft = frameExtent(GLUT_WINDOW_BORDER_WIDTH);
        aaFrameTop = frameExtent(GLUT_WINDOW_HEADER_HEIGHT);
        aaWinW = truncToInt(W);
        aaWinH = truncToInt(H);
        glutFullScreen();
    }
}

int zruModifiers(void)
{
    return aaModifiers;
}

// ---------------------------------------------------------------------------
// GLUT callbacks

void zru::display_cb()
{
    zrApp* app = currentApp();
    if (app == nullptr) {
        return;
    }
    // Nothing is drawn until the window has had a width; after that, always.
    if (aaValidWindowSize == 0) {
        aaValidWindowSize = zruGetInteger(ZRU_WINDOW_WIDTH) != 0 ? 1 : 0;
    }
    if (aaValidWindowSize != 0) {
        zruOpenTelaFrame();
        app->draw();
        zruCloseTelaFrame();
    }
}

void zru::mouse_cb(int button, int state, int x, int y)
{
    zrApp* app = currentApp();
    if (app == nullptr) {
        return;
    }
    const float fx = static_cast<float>(x);
    const float fy = flipMouseY(y, zruWindowHeight);
    noteModifiers();
    if (state == GLUT_DOWN) {
        app->mouseDown(fx, fy, button);
    } else if (state == GLUT_UP) {
        app->mouseUp(fx, fy, button);
    }
    // After the handler, so that it still sees the previous button.
    aaLastMouseButton = button;
}

void zru::motion_cb(int x, int y)
{
    // Looked up and converted afresh for each call: the first handler may
    // change the window or its size.
    if (zrApp* app = currentApp()) {
        app->mouseDrag(static_cast<float>(x), flipMouseY(y, zruWindowHeight));
    }
    if (zrApp* app = currentApp()) {
        app->mouseDrag(static_cast<float>(x), flipMouseY(y, zruWindowHeight), aaLastMouseButton);
    }
}

void zru::passive_motion_cb(int x, int y)
{
    if (zrApp* app = currentApp()) {
        app->mouseMove(static_cast<float>(x), flipMouseY(y, zruWindowHeight));
    }
}

void zru::idle_cb()
{
    zrApp* app = currentApp();
    if (app == nullptr) {
        return;
    }
    if (askedFrameRate() != 0) {
        // Paced from now on: no idle callback, so GLUT's loop sleeps until
        // an event or the timer; the first paced frame is due at once.
        aaPacedRate = askedFrameRate();
        ++aaPacingRound;
        glutIdleFunc(nullptr);
        aaNextFrameAt = glutGet(GLUT_ELAPSED_TIME);
        armFrameTimer();
        return;
    }
    app->idle();
    glutPostRedisplay();
}

void zru::frame_timer_cb(int round)
{
    // A timer of an earlier round, or one after Esc, ends its round.
    zrApp* app = currentApp();
    if (round != aaPacingRound || windingDown() || app == nullptr) {
        return;
    }
    const int rate = askedFrameRate();
    if (rate == 0) {
        // Continuous again from the next idle pass.
        aaPacedRate = 0;
        ++aaPacingRound;
        glutIdleFunc(idle_cb);
        return;
    }
    aaPacedRate = rate;
    // The next frame is due one interval after this one was, so that frames
    // keep their spacing whatever a frame costs; after a stall of more than
    // an interval the schedule starts afresh from this frame instead of
    // catching up with a burst.
    const double now = glutGet(GLUT_ELAPSED_TIME);
    const double interval = 1000.0 / rate;
    aaNextFrameAt += interval;
    if (aaNextFrameAt <= now) {
        aaNextFrameAt = now + interval;
    }
    app->idle();
    glutPostRedisplay();
    armFrameTimer();
}

void zru::keyboard_cb(unsigned char key, int /*x*/, int /*y*/)
{
    if (zrApp* app = currentApp()) {
        noteModifiers();
        app->keyDown(static_cast<char>(key));
    }
}

void zru::special_key_cb(int key, int /*x*/, int /*y*/)
{
    if (zrApp* app = currentApp()) {
        noteModifiers();
        app->specialKeyDown(key);
    }
}

void zru::keyboard_up_cb(unsigned char key, int /*x*/, int /*y*/)
{
    if (zrApp* app = currentApp()) {
        noteModifiers();
        app->keyUp(static_cast<char>(key));
    }
}

void zru::special_up_cb(int key, int /*x*/, int /*y*/)
{
    if (zrApp* app = currentApp()) {
        noteModifiers();
        app->specialKeyUp(key);
    }
}

void zru::reshape_cb(int width, int height)
{
    if (zrApp* app = currentApp()) {
        zruWindowWidth = width;
        zruWindowHeight = height;
        app->resize(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    }
}
