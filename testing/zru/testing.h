// SPDX-License-Identifier: Zlib
// zru::kit: test an application's drawing and input with no display.
//
// A test program links its application module (the class, makeApp and
// my_type) with one of two libraries instead of the real GLUT, GL and GLU:
//
// - zru::kit (by calls): every function of OpenGL 1.1 (and 1.2, 1.3) and
//   GLU that GL/gl.h and GL/glu.h declare is defined here and records its call
//   with its arguments; the matrices and the viewport are followed, so every
//   vertex is known with the window pixel where it landed.
// - zru::testing_pixels (by pixels): GL and GLU are the real ones, drawing
//   into an offscreen buffer of the window's size (Mesa through EGL's
//   surfaceless platform: no X server); pixels are read back as 8-bit RGBA.
//
// In both, GLUT is a double (with GLUT's own fonts, drawn as GLUT draws them): start() runs the real zruOpen,
// makeApp and selfStart, and the double's glutMainLoop returns, so that the test drives the program pass by
// pass. zru_add_app_test() in the CMake package builds such a test with GoogleTest.
//
// Window coordinates are pixels, x to the right and y up from the lower-left
// pixel, as the application sees them; the kit turns them into GLUT's rows
// counted from the top. Times are milliseconds of GLUT's clock.
//
// The end of the program: Esc winds down and ends the process with status 0
// on the fifth idle pass; a fatal diagnostic (zruDebug level 1) ends it with
// status 255. Check both with a GoogleTest death test:
//
//     EXPECT_EXIT({ zru::kit::start(); zru::kit::key(27); zru::kit::frames(10); },
//                 ::testing::ExitedWithCode(0), "");
//
// (In the pixel variant the kit runs death tests in the "threadsafe" style, a
// fresh copy of the test program, so that the child gets a GL driver of its own.)
//
// Nothing here is thread-safe.
#ifndef ZRU_TESTING_H
#define ZRU_TESTING_H

#include <zru.h>

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zru {
namespace kit {

// ---------------------------------------------------------------------------
// Start

// Puts the framework (every setting, the window table, the application
// layer's variables) and the double (calls, callbacks, clock, window) back to
// their start-up state, so that tests are independent in any order. The
// application objects of earlier starts stay allocated but unreachable.
void reset();

// reset(), then starts the program as the launcher does on a screen of
// width x height pixels: zruOpen() (a full-screen window, hence of the
// screen's size), makeApp() and the object's selfStart(), whose main loop
// delivers the window's first reshape and returns. Returns the application.
zrApp& start(int width = 640, int height = 480);

// The started application as its own class (a test failure if it is not one).
template <class App>
App& app();
zrApp* startedApp(); // nullptr before start()

// ---------------------------------------------------------------------------
// Drive. Each call first delivers what the window system owes the program
// (a reshape after glutFullScreen or glutReshapeWindow), as GLUT's loop does.
// Events for a window without an application, or before start(), go where
// GLUT would send them: nowhere, or to the framework, which ignores them.

// Sets GLUT's elapsed time, in milliseconds.
void setClock(int milliseconds);
// One idle pass, one display pass, and both in that order (GLUT's loop).
void idle();
void display();
void frame();
void frames(int count);
// The user resizes the window to width x height pixels.
void reshape(int width, int height);
// Mouse buttons (GLUT_LEFT_BUTTON, ...) and moves, at window pixel (x, y).
void mouseDown(int x, int y, int button = GLUT_LEFT_BUTTON);
void mouseUp(int x, int y, int button = GLUT_LEFT_BUTTON);
void drag(int x, int y);     // the pointer moves with a button held
void moveTo(int x, int y);   // the pointer moves with no button held
void key(unsigned char key); // a character key goes down (27 is Esc)
void specialKey(int key);    // GLUT_KEY_F1, GLUT_KEY_LEFT, ... goes down
void keyUp(unsigned char key);
void specialKeyUp(int key);
// The modifier keys held from now on, as GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL
// | GLUT_ACTIVE_ALT: what GLUT reports with the next key and button events.
void setModifiers(int modifiers);
// Moves GLUT's clock on by milliseconds, running every timer that falls due
// meanwhile at its time, in order, each followed by the display pass it
// asked for (glutPostRedisplay). No idle passes run: a program that draws
// continuously is driven with frame(). Paced frames (zruFrameRate) start
// with one idle pass, then run here.
void advanceClock(int milliseconds);
// GLUT's clock, milliseconds (setClock, advanceClock).
int clock();
// Timers registered and not yet run.
int pendingTimers();
// The window's current size as the window system has it, in pixels.
int windowWidth();
int windowHeight();

// ---------------------------------------------------------------------------
// Check by calls (zru::kit). The pixel variant records the GLUT calls only.

// One call: its name and arguments as doubles (enums and ints exactly;
// arrays of known length element by element), and its text argument if any.
struct Call {
    std::string name;
    std::vector<double> args;
    std::string text;

    bool operator==(const Call& other) const
    {
        return name == other.name && args == other.args && text == other.text;
    }
};
void PrintTo(const Call& call, std::ostream* os);

const std::vector<Call>& calls();
// Forgets the calls, the vertices and the states glutGet was asked.
void clearCalls();
std::vector<Call> callsNamed(const std::string& name); // in order
std::vector<std::string> callNames();                  // all, in order

// One vertex given to the GL since the calls were last cleared (glVertex*
// and the corners of glRect*): where it was given, the window pixel where it
// landed through the modelview and projection matrices and the viewport
// (x and y from the lower-left corner, depth in [0, 1] inside the view), and
// the current colour then (red, green, blue, alpha in [0, 1]).
struct Vertex {
    double x, y, z;
    double windowX, windowY, depth;
    double color[4];
};
std::vector<Vertex> vertices();

// ---------------------------------------------------------------------------
// Check by pixels (zru::testing_pixels). Rows count from the bottom.

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Rgba& other) const { return !(*this == other); }
};
void PrintTo(const Rgba& colour, std::ostream* os);

// The pixel at (x, y) of the last pass drawn. A pixel outside the window is
// refused: a test failure, and {0, 0, 0, 0} returned.
Rgba pixel(int x, int y);
// The width x height block at (x, y), row by row from the bottom; a block
// that reaches outside the window is refused (a test failure, nothing read).
std::vector<Rgba> region(int x, int y, int width, int height);
// A colour in [0, 1] as the 8-bit buffer stores it.
Rgba toRgba(float red, float green, float blue, float alpha = 1.0f);
// Whether every channel of seen is within tolerance of expected (the GL may
// round a channel either way): EXPECT_TRUE(zru::kit::near(pixel(x, y), colour)).
::testing::AssertionResult near(const Rgba& seen, const Rgba& expected, int tolerance = 1);

// ---------------------------------------------------------------------------
// The GLUT double underneath, for tests of the framework itself.

struct Callbacks {
    void (*display)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*motion)(int, int) = nullptr;
    void (*passiveMotion)(int, int) = nullptr;
    void (*idle)() = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*keyboardUp)(unsigned char, int, int) = nullptr;
    void (*specialUp)(int, int, int) = nullptr;
};
// The callbacks registered last.
const Callbacks& callbacks();
// What glutGetWindow returns (1 after reset): the window events go to.
void setWindow(int id);
// What glutGet returns for state, overriding the double's own answer.
void setGet(GLenum state, int value);
// The states glutGet was asked, in order (glutGet is not among calls()).
const std::vector<GLenum>& statesAsked();

// ---------------------------------------------------------------------------

template <class App>
App& app()
{
    App* typed = dynamic_cast<App*>(startedApp());
    if (typed == nullptr) {
        throw std::logic_error("zru::kit::app: no application of that class was started");
    }
    return *typed;
}

} // namespace kit
} // namespace zru

#endif // ZRU_TESTING_H
