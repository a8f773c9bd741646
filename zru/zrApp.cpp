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

// Where to ask for the window so that its content lands on aaWinX, aaWinY
// (or, for the first window, its frame there): what the last landing showed,
// else the frame that GLUT reported when the window left, as the frame is
// what most window managers place.
void askForTheWindow()
{
    // On a screen smaller than the margins (or after an absurd resize) the
    // window still gets a size the window system takes.
    const int size[2] = {windowSide(aaWinW), windowSide(aaWinH)};
    zruSetIntegerv(ZRU_WINDOW_SIZE, size); // a reshape request also leaves full screen
    long long x = aaWinX;
    long long y = aaWinY;
    if (aaAskedFrame == 0) {
        x -= aaPlaceKnown != 0 ? aaPlaceX : aaFrameLeft;
        y -= aaPlaceKnown != 0 ? aaPlaceY : aaFrameTop;
    }
    aaAskX = clampToInt(x);
    aaAskY = clampToInt(y);
    glutPositionWindow(aaAskX, aaAskY);
}

void askForFullScreen()
{
    // GLUT's own full screen, where no window manager does it, moves the
    // window by minus its position; a position asked with it comes after.
    if (aaFullScreenAtOrigin != 0) {
        glutPositionWindow(0, 0);
    }
    glutFullScreen();
}

// What GLUT reports of the window now, read afresh: the window system's
// answer, which reshape reports may run ahead of or lag behind.
struct Place {
    int x, y, width, height;
};

Place reportedPlace()
{
    return Place{glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
                 glutGet(GLUT_WINDOW_HEIGHT)};
}

// Whether a report can be believed: a window with a size, at least partly on
// a screen that has one. GLUT answers 0 (or -1) where it cannot tell.
bool believable(const Place& place, int screenWidth, int screenHeight)
{
    const long long right = static_cast<long long>(place.x) + place.width;
    const long long bottom = static_cast<long long>(place.y) + place.height;
    return place.width > 0 && place.height > 0 && screenWidth > 0 && screenHeight > 0 &&
           place.x < screenWidth && place.y < screenHeight && right > 0 && bottom > 0;
}

void checkWindowLanding(const Place& place, int screenWidth, int screenHeight)
{
    const int wanted[2] = {windowSide(aaWinW), windowSide(aaWinH)};
    // GLUT holding the window full screen means a quick F1 asked for full
    // screen while GLUT still had the window full screen: it took nothing.
    if (place.width != wanted[0] || place.height != wanted[1] || glutGet(GLUT_FULL_SCREEN) == 1) {
        // Not there yet, or the request went astray (GLUT's own full screen
        // leaves with the size it entered with; a quick F1 may have asked
        // while the last switch was under way): asked once more, never
        // fought for.
        if (aaLandingTries == 0) {
            aaLandingTries = 1;
            zruSetIntegerv(ZRU_WINDOW_SIZE, wanted);
            glutPositionWindow(aaAskX, aaAskY);
        }
        return;
    }
    if (aaPlaceKnown != 0) {
        // Asked where the content lands right. A window of the right size
        // elsewhere is one a window manager restored first and moves next
        // (or one it keeps elsewhere): not yet where it will be.
        if (static_cast<long long>(place.x) == static_cast<long long>(aaAskX) + aaPlaceX &&
            static_cast<long long>(place.y) == static_cast<long long>(aaAskY) + aaPlaceY) {
            aaLanding = aaLandNothing;
        }
        return;
    }
    aaLanding = aaLandNothing;
    const int left = glutGet(GLUT_WINDOW_BORDER_WIDTH);
    const int top = glutGet(GLUT_WINDOW_HEADER_HEIGHT);
    // A window at the screen's very corner is one whose position GLUT does
    // not know (or one a window manager keeps there): nothing to learn.
    if (left < 0 || top < 0 || (place.x == 0 && place.y == 0) ||
        !believable(place, screenWidth, screenHeight)) {
        return;
    }
    const long long landedX = static_cast<long long>(place.x) - aaAskX;
    const long long landedY = static_cast<long long>(place.y) - aaAskY;
    if ((landedX != left || landedY != top) && (landedX != 0 || landedY != 0)) {
        // Neither the frame nor the content where asked: the window manager
        // placed the window by rules of its own (clear of a panel, say).
        // Accepted as it is; nothing learned, nothing asked again.
        return;
    }
    aaPlaceKnown = 1;
    aaPlaceX = clampToInt(landedX);
    aaPlaceY = clampToInt(landedY);
    const long long wantX = static_cast<long long>(aaWinX) + (aaAskedFrame != 0 ? left : 0);
    const long long wantY = static_cast<long long>(aaWinY) + (aaAskedFrame != 0 ? top : 0);
    if (wantX != place.x || wantY != place.y) {
        // This window manager reads a position its own way: once, the
        // position that puts the content where it belongs.
        aaAskX = clampToInt(wantX - aaPlaceX);
        aaAskY = clampToInt(wantY - aaPlaceY);
        glutPositionWindow(aaAskX, aaAskY);
    }
}

// Requests one switch may add: a bound, so that no window manager is fought.
constexpr int maxLandingTries = 3;

void checkFullScreenLanding(const Place& place, int screenWidth, int screenHeight)
{
    if (place.width != screenWidth || place.height != screenHeight) {
        // Still a window: the request is under way (GLUT says full screen)
        // or was lost to a quick F1, or to the correction below.
        if (aaLandingTries >= maxLandingTries) {
            return;
        }
        if (glutGet(GLUT_FULL_SCREEN) != 1) {
            ++aaLandingTries;
            askForFullScreen();
        } else if (aaFullScreenAtOrigin != 0) {
            // GLUT's own full screen is made at once; held but not covering
            // the screen, it was overtaken by a quick F1's window size.
            // Leaving it lets the next report ask for it anew.
            ++aaLandingTries;
            glutPositionWindow(0, 0);
        }
        return;
    }
    if ((place.x == 0 && place.y == 0) || aaFullScreenAtOrigin != 0 || aaLandingTries >= maxLandingTries ||
        !believable(place, screenWidth, screenHeight)) {
        aaLanding = aaLandNothing;
        return;
    }
    // Full screen off the screen's corner, leaving strips uncovered: GLUT's
    // own full screen, with no window manager to place it. Moving the window
    // leaves that full screen; the report of the window it leaves to asks
    // for full screen again, at (0, 0), as every later switch does.
    ++aaLandingTries;
    aaFullScreenAtOrigin = 1;
    glutPositionWindow(0, 0);
}

} // namespace

namespace zru {

void checkLanding()
{
#ifdef _WIN32
    // GLUT for Windows carries out window requests later, from its loop, and
    // its full-screen flag runs ahead of them: a correction sent on a report
    // that arrives before the request is carried out would toggle the window
    // back. Windows places a window by its frame, where it is asked, so
    // there is nothing to correct.
    aaLanding = aaLandNothing;
#endif
    if (aaLanding == aaLandNothing) {
        return;
    }
    const Place place = reportedPlace();
    const int screenWidth = glutGet(GLUT_SCREEN_WIDTH);
    const int screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
    if (place.width <= 0 || place.height <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        aaLanding = aaLandNothing; // GLUT reports nothing to go by
        return;
    }
    if (aaLanding == aaLandWindow) {
        checkWindowLanding(place, screenWidth, screenHeight);
    } else {
        checkFullScreenLanding(place, screenWidth, screenHeight);
    }
}

} // namespace zru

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
            // The first window is derived from the full-screen size once;
            // its position is the frame's corner.
            aahaveShrunk = 1;
            aaWinX = 35;
            aaWinY = 55;
            aaWinW = clampToInt(static_cast<long long>(zruWindowWidth) - 70);
            aaWinH = clampToInt(static_cast<long long>(zruWindowHeight) - 90);
            aaAskedFrame = 1;
        }
        aafullScreen = 0;
        aafullWidth = truncToInt(W);
        aafullHeight = truncToInt(H);
        // Before the requests: a GLUT may report the new size at once.
        aaLanding = aaLandWindow;
        aaLandingTries = 0;
        askForTheWindow();
    } else {
        aafullScreen = 1;
        // A window still on its way (F1 pressed again before GLUT reported
        // it) is not where it will be: the geometry asked for stays the one
        // to come back to.
        if (aaLanding != aaLandWindow) {
            aaWinX = glutGet(GLUT_WINDOW_X);
            aaWinY = glutGet(GLUT_WINDOW_Y);
            aaFrameLeft = frameExtent(GLUT_WINDOW_BORDER_WIDTH);
            aaFrameTop = frameExtent(GLUT_WINDOW_HEADER_HEIGHT);
            aaWinW = truncToInt(W);
            aaWinH = truncToInt(H);
            aaAskedFrame = 0;
        }
        aaLanding = aaLandFullScreen;
        aaLandingTries = 0;
        askForFullScreen();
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
        checkLanding();
    }
}
