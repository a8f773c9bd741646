// SPDX-License-Identifier: Zlib
/// \file testing.h
/// \brief The test kit, zru::kit: test an application's drawing and input with no display.
///
/// A test program links its application module (the class, makeApp and
/// my_type) with one of two libraries instead of the real GLUT, GL and GLU:
///
/// - zru::testing (by calls): every function of OpenGL 1.1 (and 1.2, 1.3) and
///   GLU that GL/gl.h and GL/glu.h declare is defined here and records its call
///   with its arguments; the matrices and the viewport are followed, so every
///   vertex is known with the window pixel where it landed.
/// - zru::testing_pixels (by pixels): GL and GLU are the real ones, drawing
///   into an offscreen buffer of the window's size (Mesa through EGL's
///   surfaceless platform: no X server); pixels are read back as 8-bit RGBA.
///
/// In both, GLUT is a double (with GLUT's own fonts, drawn as GLUT draws
/// them): start() runs the real zruOpen, makeApp and selfStart, and the
/// double's glutMainLoop returns, so that the test drives
/// the program pass by pass. zru_add_app_test() in the CMake package builds
/// such a test with GoogleTest.
///
/// Window coordinates are pixels, x to the right and y up from the lower-left
/// pixel, as the application sees them; the kit turns them into GLUT's rows
/// counted from the top. Times are milliseconds of GLUT's clock.
///
/// The end of the program: Esc winds down and ends the process with status 0
/// on the fifth idle pass; a fatal diagnostic (zruDebug level 1) ends it with
/// status 255. Check both with a GoogleTest death test:
///
///     EXPECT_EXIT({ zru::kit::start(); zru::kit::key(27); zru::kit::frames(10); },
///                 ::testing::ExitedWithCode(0), "");
///
/// (In the pixel variant the kit runs death tests in the "threadsafe" style, a
/// fresh copy of the test program, so that the child gets a GL driver of its own.)
///
/// Nothing here is thread-safe.
#ifndef ZRU_TESTING_H
#define ZRU_TESTING_H

#include <zru.h>

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

/// zru's namespace: the framework's internals, and the test kit.
namespace zru {
/// The test kit: start an application, drive it pass by pass, check its GL
/// calls or its pixels.
namespace kit {

// ---------------------------------------------------------------------------
// Start

/// Puts the framework (every setting, the window table, the application
/// layer's variables) and the double (calls, callbacks, clock, window) back to
/// their start-up state, so that tests are independent in any order. The
/// application objects of earlier starts stay allocated but unreachable.
void reset();

/// reset() (keeping the window-manager rule), then starts the program as
/// the launcher does on a screen of width x height pixels: zruOpen() (a
/// full-screen window, hence of the screen's size), makeApp() and the object's selfStart(), whose main loop
/// delivers the window's first reshape and returns. Returns the application;
/// when makeApp() returns none, the test fails and an unstarted one is returned.
zrApp& start(int width = 640, int height = 480);

/// The started application as its own class (a test failure if none was
/// started or it is of another class).
template <class App>
App& app();
/// The started application; nullptr before start().
zrApp* startedApp();

// ---------------------------------------------------------------------------
/// \name Drive
/// Each call first delivers what the window system owes the program (a
/// reshape after glutFullScreen or glutReshapeWindow), as GLUT's loop does.
/// Events for a window without an application, or before start(), go where
/// GLUT would send them: nowhere, or to the framework, which ignores them.
/// Positions are window pixels from the lower-left corner.
/// @{

/// Sets GLUT's elapsed time, in milliseconds.
void setClock(int milliseconds);
/// One idle pass.
void idle();
/// One display pass.
void display();
/// An idle pass, then a display pass, as GLUT's loop runs them.
void frame();
/// count frames, one after the other.
void frames(int count);
/// The user resizes the window to width x height pixels.
void reshape(int width, int height);
/// A mouse button (GLUT_LEFT_BUTTON, ...) pressed at window pixel (x, y).
void mouseDown(int x, int y, int button = GLUT_LEFT_BUTTON);
/// A mouse button released at window pixel (x, y).
void mouseUp(int x, int y, int button = GLUT_LEFT_BUTTON);
/// The pointer moves to window pixel (x, y) with a button held.
void drag(int x, int y);
/// The pointer moves to window pixel (x, y) with no button held.
void moveTo(int x, int y);
/// A character key goes down (27 is Esc).
void key(unsigned char key);
/// A special key goes down: GLUT_KEY_F1, GLUT_KEY_LEFT, ...
void specialKey(int key);
/// A character key goes up.
void keyUp(unsigned char key);
/// A special key goes up.
void specialKeyUp(int key);
/// The modifier keys held from now on, as GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL
/// | GLUT_ACTIVE_ALT: what GLUT reports with the next key and button events.
void setModifiers(int modifiers);
/// Moves GLUT's clock on by milliseconds, running every timer that falls due
/// meanwhile at its time, in order, each followed by the display pass it
/// asked for (glutPostRedisplay). No idle passes run: a program that draws
/// continuously is driven with frame(). Paced frames (zruFrameRate) start
/// with one idle pass, then run here.
void advanceClock(int milliseconds);
/// GLUT's clock, milliseconds (setClock, advanceClock).
int clock();
/// Timers registered and not yet run.
int pendingTimers();
/// The window's current width as the window system has it, in pixels.
int windowWidth();
/// The window's current height as the window system has it, in pixels.
int windowHeight();
/// @}

// ---------------------------------------------------------------------------
/// \name Where the window lands
/// By default the window system gives the program what it asks: the size
/// asked, the content at the position asked, and the whole screen at (0, 0)
/// for full screen. A test of how a program fares under other window managers
/// gives the double a rule of its own.
/// @{

/// What the program asked of the window system since the last delivery. As
/// GLUT does: glutFullScreen toggles full screen unless GLUT already holds the
/// window full screen; glutPositionWindow and glutReshapeWindow move or resize
/// the window and, if GLUT holds it full screen, toggle it out of full screen.
/// The rule applies the toggle first, then the move, then the resize.
struct WindowRequest {
    bool toggleFullScreen = false; ///< full screen toggled
    bool move = false;             ///< glutPositionWindow called
    int x = 0;                     ///< glutPositionWindow's x, pixels
    int y = 0;                     ///< glutPositionWindow's y, pixels
    bool resize = false;           ///< glutReshapeWindow called
    int width = 0;                 ///< glutReshapeWindow's width, pixels
    int height = 0;                ///< glutReshapeWindow's height, pixels
};
/// The window as the window system has it.
struct WindowPlace {
    int x = 0;               ///< the content's left edge on the screen, pixels
    int y = 0;               ///< the content's top edge on the screen, pixels
    int width = 0;           ///< the content's width, pixels
    int height = 0;          ///< the content's height, pixels
    int frameLeft = 0;       ///< the frame's left size (glutGet(GLUT_WINDOW_BORDER_WIDTH)), pixels
    int frameTop = 0;        ///< the frame's top size (glutGet(GLUT_WINDOW_HEADER_HEIGHT)), pixels
    bool fullScreen = false; ///< GLUT holds the window full screen (glutGet(GLUT_FULL_SCREEN))
};
/// rule(now, asked, screen width, screen height) returns where the window
/// lands; the double delivers a reshape when the request could change the size.
using WindowManager = std::function<WindowPlace(const WindowPlace&, const WindowRequest&, int, int)>;
/// Gives the double a window manager of the test's own; start() keeps it,
/// reset() restores the default.
void setWindowManager(WindowManager rule);
/// Where the window is now.
WindowPlace windowPlace();
/// The user moves the window through the window manager: its content to (x, y).
void moveWindow(int x, int y);
/// @}

// ---------------------------------------------------------------------------
/// \name Check by calls
/// With the library zru::testing. The pixel variant records the GLUT calls only.
/// @{

/// One recorded call.
struct Call {
    std::string name; ///< the function's name, such as "glVertex3f"
    std::vector<double>
        args;         ///< its arguments: enums and ints exactly, arrays of known length element by element
    std::string text; ///< its text argument, if any

    /// The same name, arguments and text.
    bool operator==(const Call& other) const
    {
        return name == other.name && args == other.args && text == other.text;
    }
};
/// Prints a call in GoogleTest's messages.
void PrintTo(const Call& call, std::ostream* os);

/// Every call since the calls were last cleared, in order.
const std::vector<Call>& calls();
/// Forgets the calls, the vertices and the states glutGet was asked.
void clearCalls();
/// The calls of one function, in order.
std::vector<Call> callsNamed(const std::string& name);
/// The names of all calls, in order.
std::vector<std::string> callNames();

/// One vertex given to the GL since the calls were last cleared (glVertex*
/// and the corners of glRect*).
struct Vertex {
    double x;        ///< where it was given: x in object coordinates
    double y;        ///< where it was given: y in object coordinates
    double z;        ///< where it was given: z in object coordinates
    double windowX;  ///< where it landed: window pixels from the left
    double windowY;  ///< where it landed: window pixels from the bottom
    double depth;    ///< where it landed: depth, in [0, 1] inside the view
    double color[4]; ///< the current colour then: red, green, blue, alpha in [0, 1]
};
/// The vertices since the calls were last cleared, with where they landed
/// through the modelview and projection matrices and the viewport.
std::vector<Vertex> vertices();
/// @}

// ---------------------------------------------------------------------------
/// \name Check by pixels
/// With the library zru::testing_pixels. Rows count from the bottom.
/// @{

/// A pixel as the 8-bit buffer holds it.
struct Rgba {
    std::uint8_t r; ///< red, 0 to 255
    std::uint8_t g; ///< green, 0 to 255
    std::uint8_t b; ///< blue, 0 to 255
    std::uint8_t a; ///< alpha, 0 to 255
    /// Every channel the same.
    bool operator==(const Rgba& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    /// Some channel different.
    bool operator!=(const Rgba& other) const { return !(*this == other); }
};
/// Prints a pixel in GoogleTest's messages.
void PrintTo(const Rgba& colour, std::ostream* os);

/// The pixel at (x, y) of the last pass drawn. A pixel outside the window is
/// refused: a test failure, and {0, 0, 0, 0} returned.
Rgba pixel(int x, int y);
/// The width x height block at (x, y), row by row from the bottom; a block
/// that reaches outside the window is refused (a test failure, nothing read).
std::vector<Rgba> region(int x, int y, int width, int height);
/// A colour in [0, 1] as the 8-bit buffer stores it.
Rgba toRgba(float red, float green, float blue, float alpha = 1.0f);
/// Whether every channel of seen is within tolerance (0 to 255) of expected,
/// as the GL may round a channel either way:
/// `EXPECT_TRUE(zru::kit::near(zru::kit::pixel(x, y), colour))`.
::testing::AssertionResult near(const Rgba& seen, const Rgba& expected, int tolerance = 1);
/// @}

// ---------------------------------------------------------------------------
/// \name The GLUT double underneath
/// For tests of the framework itself.
/// @{

/// The GLUT callbacks the program registered; nullptr where none.
struct Callbacks {
    void (*display)() = nullptr;                           ///< glutDisplayFunc's
    void (*reshape)(int, int) = nullptr;                   ///< glutReshapeFunc's
    void (*mouse)(int, int, int, int) = nullptr;           ///< glutMouseFunc's
    void (*motion)(int, int) = nullptr;                    ///< glutMotionFunc's
    void (*passiveMotion)(int, int) = nullptr;             ///< glutPassiveMotionFunc's
    void (*idle)() = nullptr;                              ///< glutIdleFunc's
    void (*keyboard)(unsigned char, int, int) = nullptr;   ///< glutKeyboardFunc's
    void (*special)(int, int, int) = nullptr;              ///< glutSpecialFunc's
    void (*keyboardUp)(unsigned char, int, int) = nullptr; ///< glutKeyboardUpFunc's
    void (*specialUp)(int, int, int) = nullptr;            ///< glutSpecialUpFunc's
};
/// The callbacks registered last.
const Callbacks& callbacks();
/// Sets what glutGetWindow returns (1 after reset): the window events go to.
void setWindow(int id);
/// Sets what glutGet returns for state, overriding the double's own answer.
void setGet(GLenum state, int value);
/// The states glutGet was asked, in order (glutGet is not among calls()).
const std::vector<GLenum>& statesAsked();
/// @}

// ---------------------------------------------------------------------------

/// The kit's own helpers.
namespace detail {
/// Every misuse of the kit is reported this one way, as pixel() and region()
/// report a read outside the window: a failure of the running test that
/// names it. The test then goes on to its end, and the kit's calls do no harm.
void misuse(const std::string& what);
} // namespace detail

template <class App>
App& app()
{
    static_assert(std::is_default_constructible<App>::value,
                  "zru::kit::app<App>: App must be default-constructible, as makeApp makes it");
    App* typed = dynamic_cast<App*>(startedApp());
    if (typed == nullptr) {
        detail::misuse(std::string("zru::kit::app: ") +
                       (startedApp() == nullptr ? "no application was started"
                                                : "the started application is not of the class asked for"));
        static App unstarted; // returned so that the failed test can run to its end
        return unstarted;
    }
    return *typed;
}

} // namespace kit
} // namespace zru

#endif // ZRU_TESTING_H
