// SPDX-License-Identifier: Zlib
// The kit's common half: the call log, the GLUT double (window, clock,
// callbacks, a main loop that returns) and the passes and events a test
// drives, in window pixels from the lower left.
#include "recorder.h"
#include "zruInternal.h"

#include <GL/freeglut_ext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <utility>

namespace zru {
namespace kit {
namespace {

// Each recorded call in order; reset() and clearCalls() empty it, and calls(), callsNamed() and
// callNames() read it.
std::vector<Call> log;
Callbacks registered;
// Values set by setGet() and setClock(): glutGet returns these before any answer of its own, and
// clock() reads GLUT_ELAPSED_TIME from here, 0 when absent.
std::map<GLenum, int> answers;
// Each state glutGet was asked, in order, emptied by reset() and clearCalls().
std::vector<GLenum> asked;
// What glutCreateWindow and glutGetWindow return; setWindow() and glutSetWindow change it.
int currentWindow = 1;
int modifiers = 0;
// Set by glutPostRedisplay, cleared at the start of display(); advanceClock() checks it after each
// timer to run the display pass that was asked for.
bool redisplayPosted = false;

// A timer that glutTimerFunc registered: when it is due, what to call with what.
struct Timer {
    // Absolute clock time in milliseconds: the clock at registration plus the delay, so a 250 ms
    // timer registered at 1000 is due at 1250.
    long long due;
    long long order; // registration order, for timers due at the same time
    void (*callback)(int);
    int value;
};
// Unsorted; advanceClock() searches it for the earliest due timer each time round.
std::vector<Timer> timers;
// Only grows, and reset() leaves it, so each timer's order is unique and later registrations
// always compare greater.
long long timersMade = 0;

// The window as the window system has it. Only a started program has one:
// before start() every glutGet answers 0 unless a test set it.
struct Window {
    bool started = false;
    int screenWidth = 0, screenHeight = 0;
    WindowPlace place;
    // Requests merge here until deliverOwed(): a later move or resize overwrites the earlier
    // values.
    WindowRequest asked; // since the last delivery
    // Set by every request; reshapeOwed only by those that may change the size.
    bool owed = false;
    bool reshapeOwed = false; // a request that may change the size
};
Window window;

// The default rule: the toggle comes first, then the move, then the resize. Entering full screen
// replaces the whole place, frame included, so a 640 x 480 window at (10, 20) on an 800 x 600
// screen becomes {0, 0, 800, 600, 0, 0, true}. Leaving full screen only clears the flag: the
// window keeps the screen's size at (0, 0) unless the same request also moves or resizes it.
WindowPlace askedPlace(const WindowPlace& now, const WindowRequest& asked, int screenWidth, int screenHeight)
{
    WindowPlace place = now;
    if (asked.toggleFullScreen) {
        place.fullScreen = !now.fullScreen;
        if (place.fullScreen) {
            place = WindowPlace{0, 0, screenWidth, screenHeight, 0, 0, true};
        }
    }
    if (asked.move) {
        place.x = asked.x;
        place.y = asked.y;
    }
    if (asked.resize) {
        place.width = asked.width;
        place.height = asked.height;
    }
    return place;
}
// The rule deliverOwed() applies; setWindowManager() replaces it and reset() puts askedPlace back.
WindowManager windowManager = askedPlace;

zrApp* started = nullptr;
// Every object makeApp made, never deleted, as the launcher never deletes its
// own; the list itself outlives the process's destructors, so that none is
// reported as leaked.
std::vector<zrApp*>& madeApps = *new std::vector<zrApp*>;

// GLUT's loop handles the window system's events before the next pass.
void deliverOwed()
{
    // Before start() requests are never made, and with nothing owed a delivery changes nothing.
    if (!window.started || !window.owed) {
        return;
    }
    // The request is copied and cleared before the rule and the reshape callback run, so a request
    // the callback itself makes is kept for the next delivery instead of being wiped.
    const bool reshape = window.reshapeOwed;
    const WindowRequest asked = window.asked;
    window.asked = WindowRequest{};
    window.owed = window.reshapeOwed = false;
    const int oldWidth = window.place.width;
    const int oldHeight = window.place.height;
    window.place = windowManager(window.place, asked, window.screenWidth, window.screenHeight);
    // The buffer follows the size only when it really changed; a reshape owed to a same-size
    // request still reaches the callback below.
    if (window.place.width != oldWidth || window.place.height != oldHeight) {
        detail::glResize(window.place.width, window.place.height);
    }
    // A move alone owes no reshape, so no callback runs even if a test's rule changed the size;
    // the buffer is still resized above.
    if (reshape && registered.reshape != nullptr) {
        registered.reshape(window.place.width, window.place.height);
    }
}

// A GLUT request: moving or resizing a window that GLUT holds full screen
// takes it out of full screen.
WindowRequest& ask(bool mayResize)
{
    // reshapeOwed, once set, stays set until delivery, whatever later requests ask.
    window.owed = true;
    window.reshapeOwed = window.reshapeOwed || mayResize;
    return window.asked;
}

void leaveFullScreenIfHeld()
{
    // place.fullScreen is as of the last delivery, not of requests still pending.
    if (window.place.fullScreen) {
        ask(true).toggleFullScreen = true;
    }
}

// GLUT counts mouse rows from the top of the window.
int glutRow(int y)
{
    // On a 480-pixel-high window, the kit's bottom row y = 0 becomes GLUT row 479 and y = 479
    // becomes row 0.
    return window.place.height - 1 - y;
}

} // namespace

namespace detail {

// A nonfatal failure: the running test is marked failed and goes on.
void misuse(const std::string& what)
{
    ADD_FAILURE() << what;
}

void record(const char* name, std::vector<double> args, std::string text)
{
    log.push_back(Call{name, std::move(args), std::move(text)});
}

// Four values for colours, positions and planes, three for a spot direction and colour indexes,
// and one for any other pname.
int valueCount(GLenum pname)
{
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_FOG_COLOR:
    case GL_TEXTURE_ENV_COLOR:
    case GL_TEXTURE_BORDER_COLOR:
    case GL_OBJECT_PLANE:
    case GL_EYE_PLANE: return 4;
    case GL_SPOT_DIRECTION:
    case GL_COLOR_INDEXES: return 3;
    default: return 1;
    }
}

} // namespace detail

// reset() leaves madeApps and timersMade as they are.
void reset()
{
    log.clear();
    registered = Callbacks{};
    answers.clear();
    asked.clear();
    currentWindow = 1;
    modifiers = 0;
    redisplayPosted = false;
    timers.clear();
    window = Window{};
    windowManager = askedPlace;
    started = nullptr;
    detail::glReset();
    zruResetToStartUp();
}

namespace detail {

// The first half of start(): a screen, and the full-screen window's buffer.
void beginSession(int width, int height)
{
    // The place takes the screen's size at (0, 0); fullScreen stays false until a glutFullScreen
    // request is delivered.
    window.started = true;
    window.screenWidth = width;
    window.screenHeight = height;
    window.place.width = width;
    window.place.height = height;
    glStart(width, height);
}

WindowManager windowManager()
{
    // Lets start() read the current rule before its own reset() puts the default back.
    return kit::windowManager;
}

void keepStarted(zrApp* app)
{
    // Each started app stays listed, so none is unreachable once a later start replaces started.
    madeApps.push_back(app);
    started = app;
}

} // namespace detail

zrApp* startedApp()
{
    return started;
}

// ---------------------------------------------------------------------------
// Drive

void setClock(int milliseconds)
{
    // Because the clock is a glutGet answer, setGet(GLUT_ELAPSED_TIME, ...) moves it too.
    answers[GLUT_ELAPSED_TIME] = milliseconds;
}

void idle()
{
    deliverOwed();
    if (registered.idle != nullptr) {
        registered.idle();
    }
}

void display()
{
    deliverOwed();
    // Cleared before the callback runs, so a glutPostRedisplay made inside the display callback
    // stays posted.
    redisplayPosted = false;
    if (registered.display != nullptr) {
        registered.display();
    }
}

void frame()
{
    idle();
    display();
}

void frames(int count)
{
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

// The user's resize bypasses the rule: pending requests are delivered first, then the size is set
// as given and the buffer resized even when it is unchanged. Before start() only the callback
// runs.
void reshape(int width, int height)
{
    deliverOwed();
    if (window.started) {
        window.place.width = width;
        window.place.height = height;
        detail::glResize(width, height);
    }
    if (registered.reshape != nullptr) {
        registered.reshape(width, height);
    }
}

void setWindowManager(WindowManager rule)
{
    // An empty function restores the default, so deliverOwed() never calls an empty rule.
    windowManager = rule ? std::move(rule) : WindowManager(askedPlace);
}

WindowPlace windowPlace()
{
    return window.place;
}

// Changes the position only: no reshape, no buffer change, and the rule is not asked.
void moveWindow(int x, int y)
{
    deliverOwed();
    window.place.x = x;
    window.place.y = y;
}

// No modifiers are passed; a callback reads them through glutGetModifiers, which returns what
// setModifiers() last set.
void mouseDown(int x, int y, int button)
{
    deliverOwed();
    if (registered.mouse != nullptr) {
        registered.mouse(button, GLUT_DOWN, x, glutRow(y));
    }
}

void mouseUp(int x, int y, int button)
{
    deliverOwed();
    if (registered.mouse != nullptr) {
        registered.mouse(button, GLUT_UP, x, glutRow(y));
    }
}

void drag(int x, int y)
{
    deliverOwed();
    if (registered.motion != nullptr) {
        registered.motion(x, glutRow(y));
    }
}

void moveTo(int x, int y)
{
    deliverOwed();
    if (registered.passiveMotion != nullptr) {
        registered.passiveMotion(x, glutRow(y));
    }
}

void key(unsigned char key)
{
    deliverOwed();
    if (registered.keyboard != nullptr) {
        // GLUT passes the pointer's position with a key; the double always passes (0, 0).
        registered.keyboard(key, 0, 0);
    }
}

void specialKey(int key)
{
    deliverOwed();
    if (registered.special != nullptr) {
        registered.special(key, 0, 0);
    }
}

void keyUp(unsigned char key)
{
    deliverOwed();
    if (registered.keyboardUp != nullptr) {
        registered.keyboardUp(key, 0, 0);
    }
}

void specialKeyUp(int key)
{
    deliverOwed();
    if (registered.specialUp != nullptr) {
        registered.specialUp(key, 0, 0);
    }
}

void setModifiers(int held)
{
    modifiers = held;
}

int clock()
{
    const auto found = answers.find(GLUT_ELAPSED_TIME);
    return found != answers.end() ? found->second : 0;
}

void advanceClock(int milliseconds)
{
    // Widened so that clock plus milliseconds cannot overflow; a negative advance counts as 0, so
    // clock 1000 and advanceClock(-5) run only timers due by 1000.
    const long long end = static_cast<long long>(clock()) + (milliseconds > 0 ? milliseconds : 0);
    for (;;) {
        deliverOwed();
        // The earliest timer due by end, ties broken by registration order. Scanning afresh each
        // time round picks up timers that callbacks register.
        auto next = timers.end();
        for (auto t = timers.begin(); t != timers.end(); ++t) {
            if (t->due <= end && (next == timers.end() || t->due < next->due ||
                                  (t->due == next->due && t->order < next->order))) {
                next = t;
            }
        }
        if (next == timers.end()) {
            break;
        }
        // Copied before erasing, since erase invalidates next and the callback may push new
        // timers.
        const Timer due = *next;
        timers.erase(next);
        // The clock moves forward, never back: a timer that was already overdue runs at the
        // current time.
        if (due.due > clock()) {
            setClock(static_cast<int>(due.due));
        }
        // Example: clock 0, timer A due 30, timer B due 10; advanceClock(50) runs B at 10, then A
        // at 30, then sets the clock to 50.
        due.callback(due.value);
        if (redisplayPosted) {
            display();
        }
    }
    // The clock ends at end even when no timer ran.
    setClock(static_cast<int>(end));
}

int pendingTimers()
{
    return static_cast<int>(timers.size());
}

int windowWidth()
{
    return window.place.width;
}

int windowHeight()
{
    return window.place.height;
}

// ---------------------------------------------------------------------------
// Calls

void PrintTo(const Call& call, std::ostream* os)
{
    *os << call.name << "(";
    // Each argument is followed by a space, so glVertex2f with 1 and 2 prints as "glVertex2f(1 2
    // )".
    for (double arg : call.args) {
        *os << arg << " ";
    }
    *os << call.text << ")";
}

const std::vector<Call>& calls()
{
    return log;
}

void clearCalls()
{
    // Callbacks, timers, the clock and the window are kept; glCallsCleared lets the variant forget
    // its own records.
    log.clear();
    asked.clear();
    detail::glCallsCleared();
}

// Returns copies, in log order.
std::vector<Call> callsNamed(const std::string& name)
{
    std::vector<Call> found;
    for (const Call& call : log) {
        if (call.name == name) {
            found.push_back(call);
        }
    }
    return found;
}

std::vector<std::string> callNames()
{
    std::vector<std::string> names;
    names.reserve(log.size());
    for (const Call& call : log) {
        names.push_back(call.name);
    }
    return names;
}

// ---------------------------------------------------------------------------
// Pixels

void PrintTo(const Rgba& colour, std::ostream* os)
{
    *os << "rgba(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ", " << int(colour.a)
        << ")";
}

Rgba toRgba(float red, float green, float blue, float alpha)
{
    // Clamps to [0, 1], then rounds to the nearest step: 0.5 gives lround(127.5) = 128, -0.2 gives
    // 0 and 1.3 gives 255.
    auto to8 = [](float value) {
        const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
    };
    return Rgba{to8(red), to8(green), to8(blue), to8(alpha)};
}

::testing::AssertionResult near(const Rgba& seen, const Rgba& expected, int tolerance)
{
    // The channels become ints first, so differences cannot wrap: 254 against 255 with tolerance 1
    // passes. A negative tolerance passes nothing.
    auto within = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (within(seen.r, expected.r) && within(seen.g, expected.g) && within(seen.b, expected.b) &&
        within(seen.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream text;
    PrintTo(seen, &text);
    text << " is not within " << tolerance << " of ";
    PrintTo(expected, &text);
    return ::testing::AssertionFailure() << text.str();
}

Rgba pixel(int x, int y)
{
    // With no session there is no buffer to read.
    if (!window.started) {
        ADD_FAILURE() << "zru::kit::pixel(" << x << ", " << y << "): no program started";
        return Rgba{0, 0, 0, 0};
    }
    // Bounds are those of the window's current size, the size of its buffer.
    if (x < 0 || y < 0 || x >= window.place.width || y >= window.place.height) {
        ADD_FAILURE() << "zru::kit::pixel(" << x << ", " << y << ") lies outside the " << window.place.width
                      << " x " << window.place.height << " window";
        return Rgba{0, 0, 0, 0};
    }
    return detail::glReadPixel(x, y);
}

std::vector<Rgba> region(int x, int y, int width, int height)
{
    std::vector<Rgba> block;
    // 64 bits, so that no far corner can overflow.
    const long long right = static_cast<long long>(x) + width;
    const long long top = static_cast<long long>(y) + height;
    // Before start() the block is not checked here; each pixel() call then fails on its own. A
    // width or height of 0 inside the window gives an empty block with no failure.
    if (window.started && (x < 0 || y < 0 || width < 0 || height < 0 || right > window.place.width ||
                           top > window.place.height)) {
        ADD_FAILURE() << "zru::kit::region(" << x << ", " << y << ", " << width << ", " << height
                      << ") reaches outside the " << window.place.width << " x " << window.place.height
                      << " window";
        return block;
    }
    // Row by row from the bottom, so (column, row) sits at index (row - y) * width + (column - x).
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            block.push_back(pixel(column, row));
        }
    }
    return block;
}

// ---------------------------------------------------------------------------
// The double's controls

const Callbacks& callbacks()
{
    return registered;
}

void setWindow(int id)
{
    currentWindow = id;
}

void setGet(GLenum state, int value)
{
    answers[state] = value;
}

const std::vector<GLenum>& statesAsked()
{
    return asked;
}

} // namespace kit
} // namespace zru

// ---------------------------------------------------------------------------
// GLUT

using zru::kit::detail::record;
namespace kit = zru::kit;

void glutInit(int* argc, char** argv)
{
    // Records argc as a number and argv[0] as the text, so argv must hold at least one element.
    record("glutInit", {double(*argc)}, argv[0]);
}
void glutInitDisplayMode(unsigned int mode)
{
    record("glutInitDisplayMode", {double(mode)});
}
void glutInitWindowSize(int width, int height)
{
    record("glutInitWindowSize", {double(width), double(height)});
}
void glutInitWindowPosition(int x, int y)
{
    record("glutInitWindowPosition", {double(x), double(y)});
}
int glutCreateWindow(const char* title)
{
    record("glutCreateWindow", {}, title);
    // The id is whatever setWindow() or glutSetWindow last set, 1 after reset().
    return kit::currentWindow;
}
void glutSetWindowTitle(const char* title)
{
    record("glutSetWindowTitle", {}, title);
}
void glutFullScreen()
{
    record("glutFullScreen");
    // Judged by the last delivery: two calls before delivery set the one toggle flag, so the
    // window toggles once.
    if (kit::window.started && !kit::window.place.fullScreen) {
        kit::ask(true).toggleFullScreen = true;
    }
}
void glutReshapeWindow(int width, int height)
{
    record("glutReshapeWindow", {double(width), double(height)});
    if (kit::window.started) {
        // Leaving full screen and resizing land in one request; the rule toggles out first, then
        // applies the size.
        kit::leaveFullScreenIfHeld();
        kit::WindowRequest& asked = kit::ask(true);
        asked.resize = true;
        asked.width = width;
        asked.height = height;
    }
}
void glutPositionWindow(int x, int y)
{
    record("glutPositionWindow", {double(x), double(y)});
    if (kit::window.started) {
        kit::leaveFullScreenIfHeld();
        // A move alone owes no reshape, but leaving full screen above asks with true, so moving a
        // full-screen window does deliver one.
        kit::WindowRequest& asked = kit::ask(false);
        asked.move = true;
        asked.x = x;
        asked.y = y;
    }
}
void glutSwapBuffers()
{
    record("glutSwapBuffers");
}
void glutPostRedisplay()
{
    record("glutPostRedisplay");
    // Only a flag: display() runs the pass, or advanceClock() does after a timer.
    kit::redisplayPosted = true;
}
void glutTimerFunc(unsigned int milliseconds, void (*f)(int), int value)
{
    // Recorded even with a null callback, but only a non-null one is scheduled.
    record("glutTimerFunc", {double(milliseconds), double(value)});
    if (f != nullptr) {
        kit::timers.push_back(
            kit::Timer{static_cast<long long>(kit::clock()) + milliseconds, kit::timersMade++, f, value});
    }
}
// Returns, so that the test drives the passes; a started program gets the
// first reshape of its window here, as GLUT's loop would deliver it.
void glutMainLoop()
{
    record("glutMainLoop");
    // Delivers requests made before the loop, such as the program's full-screen request, giving
    // the first reshape.
    kit::deliverOwed();
}
int glutGetWindow()
{
    // Not recorded, unlike glutSetWindow.
    return kit::currentWindow;
}
void glutSetWindow(int id)
{
    record("glutSetWindow", {double(id)});
    kit::currentWindow = id;
}
int glutGetModifiers()
{
    return kit::modifiers;
}
int glutGet(GLenum state)
{
    // Each query is logged before answering, the clock included.
    kit::asked.push_back(state);
    const auto found = kit::answers.find(state);
    // A test's answer wins even before start().
    if (found != kit::answers.end()) {
        return found->second;
    }
    if (!kit::window.started) {
        return 0;
    }
    const kit::WindowPlace& place = kit::window.place;
    switch (state) {
    case GLUT_WINDOW_X: return place.x;
    case GLUT_WINDOW_Y: return place.y;
    case GLUT_WINDOW_WIDTH: return place.width;
    case GLUT_WINDOW_HEIGHT: return place.height;
    // Zero under the default rule; only a test's rule gives a frame.
    case GLUT_WINDOW_BORDER_WIDTH: return place.frameLeft;
    case GLUT_WINDOW_HEADER_HEIGHT: return place.frameTop;
    case GLUT_FULL_SCREEN: return place.fullScreen ? 1 : 0;
    case GLUT_SCREEN_WIDTH: return kit::window.screenWidth;
    case GLUT_SCREEN_HEIGHT: return kit::window.screenHeight;
    default: return 0;
    }
}

// Registration is logged by name and the callback kept.
void glutDisplayFunc(void (*f)())
{
    // Registering nullptr clears the callback, and the drive functions then skip that event.
    record("glutDisplayFunc", {});
    kit::registered.display = f;
}
void glutReshapeFunc(void (*f)(int, int))
{
    record("glutReshapeFunc", {});
    kit::registered.reshape = f;
}
void glutMouseFunc(void (*f)(int, int, int, int))
{
    record("glutMouseFunc", {});
    kit::registered.mouse = f;
}
void glutMotionFunc(void (*f)(int, int))
{
    record("glutMotionFunc", {});
    kit::registered.motion = f;
}
void glutPassiveMotionFunc(void (*f)(int, int))
{
    record("glutPassiveMotionFunc", {});
    kit::registered.passiveMotion = f;
}
void glutIdleFunc(void (*f)())
{
    record("glutIdleFunc", {});
    kit::registered.idle = f;
}
void glutKeyboardFunc(void (*f)(unsigned char, int, int))
{
    record("glutKeyboardFunc", {});
    kit::registered.keyboard = f;
}
void glutSpecialFunc(void (*f)(int, int, int))
{
    record("glutSpecialFunc", {});
    kit::registered.special = f;
}
void glutKeyboardUpFunc(void (*f)(unsigned char, int, int))
{
    record("glutKeyboardUpFunc", {});
    kit::registered.keyboardUp = f;
}
void glutSpecialUpFunc(void (*f)(int, int, int))
{
    record("glutSpecialUpFunc", {});
    kit::registered.specialUp = f;
}
