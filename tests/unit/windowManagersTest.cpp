// SPDX-License-Identifier: Zlib
// F1 under window managers that read a requested position their own way,
// and with none at all: the double's window-manager rules stand for them.
#include "testSupport.h"

#include <GL/freeglut_ext.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kit = zru::kit;

namespace {

constexpr int screenWidth = 1280;
constexpr int screenHeight = 800;

// How a window manager reads the position a program asks for.
enum class Reads {
    frame,   // the frame's corner goes there (most of them)
    content, // the content's corner goes there
    nothing, // the window goes where the window manager likes
};

// Where a window manager that ignores positions puts every window's content.
constexpr int ownX = 100;
constexpr int ownY = 80;

// A window manager with a frame of left x top pixels: full screen covers the
// screen without a frame; leaving it gives back the window it had before.
kit::WindowManager managed(Reads reads, int left, int top)
{
    auto before = std::make_shared<kit::WindowPlace>();
    return [=](const kit::WindowPlace& now, const kit::WindowRequest& asked, int width, int height) {
        kit::WindowPlace place = now;
        if (asked.toggleFullScreen) {
            if (!now.fullScreen) {
                *before = now;
                place = kit::WindowPlace{0, 0, width, height, 0, 0, true};
            } else {
                place = *before;
            }
        }
        if (!place.fullScreen) {
            if (asked.move) {
                place.x = reads == Reads::nothing ? ownX : asked.x + (reads == Reads::frame ? left : 0);
                place.y = reads == Reads::nothing ? ownY : asked.y + (reads == Reads::frame ? top : 0);
            }
            if (asked.resize) {
                place.width = asked.width;
                place.height = asked.height;
            }
            place.frameLeft = left;
            place.frameTop = top;
        }
        return place;
    };
}

// No window manager: GLUT makes full screen itself. It moves the window by
// minus its position (it expects a frame there) and, leaving, gives the
// window the size it had when it entered, whatever size was asked with it.
// The window starts as GLUT creates it: 300 x 300 at (-1, -1).
kit::WindowManager none()
{
    auto entered = std::make_shared<kit::WindowPlace>(kit::WindowPlace{-1, -1, 300, 300});
    auto started = std::make_shared<bool>(false);
    return [=](const kit::WindowPlace& now, const kit::WindowRequest& asked, int width, int height) {
        kit::WindowPlace place = *started ? now : *entered;
        *started = true;
        bool sizeLost = false;
        if (asked.toggleFullScreen) {
            if (!place.fullScreen) {
                *entered = place;
                place = kit::WindowPlace{-place.x, -place.y, width, height, 0, 0, true};
            } else {
                place.width = entered->width;
                place.height = entered->height;
                place.fullScreen = false;
                sizeLost = true;
            }
        }
        if (asked.move) {
            place.x = asked.x;
            place.y = asked.y;
        }
        if (asked.resize && !sizeLost) {
            place.width = asked.width;
            place.height = asked.height;
        }
        return place;
    };
}

struct Desktop {
    std::string name;
    kit::WindowManager rule;
    int left, top;      // the frame
    int firstX, firstY; // where the first window's content lands
    bool placesAsked;   // whether windows go where they are asked
};

std::vector<Desktop> desktops()
{
    return {
        {"frame", managed(Reads::frame, 1, 20), 1, 20, 36, 75, true},
        {"content", managed(Reads::content, 0, 37), 0, 37, 35, 92, true},
        {"ignores positions", managed(Reads::nothing, 4, 23), 4, 23, ownX, ownY, false},
        {"none", none(), 0, 0, 35, 55, true},
    };
}

std::string describe(const kit::WindowPlace& place)
{
    std::ostringstream text;
    text << place.width << "x" << place.height << " at (" << place.x << ", " << place.y << ")"
         << (place.fullScreen ? " full screen" : "");
    return text.str();
}

// Lets GLUT's loop run until the window system has answered everything asked.
void settle()
{
    kit::frames(4);
}

void expectFullScreen()
{
    const kit::WindowPlace place = kit::windowPlace();
    EXPECT_TRUE(place.x == 0 && place.y == 0 && place.width == screenWidth && place.height == screenHeight)
        << describe(place);
}

void expectWindow(int x, int y, int width, int height)
{
    const kit::WindowPlace place = kit::windowPlace();
    EXPECT_TRUE(place.x == x && place.y == y && place.width == width && place.height == height &&
                !place.fullScreen)
        << describe(place) << ", not " << width << "x" << height << " at (" << x << ", " << y << ")";
}

// F1 once, settled; returns how many positions that switch asked for.
size_t pressF1()
{
    kit::clearCalls();
    kit::specialKey(GLUT_KEY_F1);
    settle();
    return kit::callsNamed("glutPositionWindow").size();
}

} // namespace

// Full screen covers the screen from (0, 0); the first window has its frame
// at (35, 55); five round trips bring the content back to the same pixel at
// the same size, for the default window and for one the user moved and
// resized. Once the first landing has shown how the window manager reads a
// position, a switch asks for one position and no more.
TEST(WindowManagers, F1RoundTripsKeepTheWindowWhereItWas)
{
    for (Desktop& desktop : desktops()) {
        SCOPED_TRACE(desktop.name);
        kit::reset();
        kit::setWindowManager(desktop.rule);
        testing::internal::CaptureStderr();
        kit::start(screenWidth, screenHeight);
        settle();
        expectFullScreen();

        const size_t firstAsks = pressF1();
        EXPECT_LE(firstAsks, 3u) << "the first window is corrected once at most";
        expectWindow(desktop.firstX, desktop.firstY, screenWidth - 70, screenHeight - 90);

        for (int trip = 1; trip <= 5; ++trip) {
            SCOPED_TRACE(trip);
            pressF1();
            expectFullScreen();
            EXPECT_EQ(pressF1(), 1u);
            expectWindow(desktop.firstX, desktop.firstY, screenWidth - 70, screenHeight - 90);
        }

        // The user resizes the window and moves its content to (200, 150).
        kit::reshape(640, 400);
        kit::moveWindow(200, 150);
        for (int trip = 1; trip <= 5; ++trip) {
            SCOPED_TRACE(trip);
            pressF1();
            expectFullScreen();
            EXPECT_EQ(pressF1(), 1u);
            if (desktop.placesAsked) {
                expectWindow(200, 150, 640, 400);
            } else {
                expectWindow(ownX, ownY, 640, 400);
            }
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// Many quick presses, answered late by a busy machine, end in the state the
// last one asked for, with the window's own geometry, not one caught in
// between. The presses reach the program in one go (no answer between them),
// or with every other one answered before the next arrives.
TEST(WindowManagers, QuickF1PressesEndAsTheLastOneAsked)
{
    for (size_t which = 0; which < desktops().size(); ++which) {
        for (bool answered : {false, true}) {
            for (int presses = 1; presses <= 6; ++presses) {
                const Desktop desktop = desktops()[which]; // a window manager as it starts
                SCOPED_TRACE(testing::Message()
                             << desktop.name << ", " << presses << " presses"
                             << (answered ? ", every other one answered at once" : ", at once"));
                kit::reset();
                kit::setWindowManager(desktop.rule);
                kit::start(screenWidth, screenHeight);
                settle();
                pressF1(); // the first window: learned where a position lands
                const kit::WindowPlace window = kit::windowPlace();
                for (int i = 0; i < presses; ++i) {
                    kit::callbacks().special(GLUT_KEY_F1, 0, 0);
                    if (answered && i % 2 == 0) {
                        // The window system answers every other press at
                        // once and the others late: the next press finds
                        // the window still full screen.
                        kit::idle();
                    }
                }
                settle();
                if (presses % 2 == 1) {
                    expectFullScreen();
                    EXPECT_EQ(aafullScreen, 1);
                } else {
                    expectWindow(window.x, window.y, window.width, window.height);
                    EXPECT_EQ(aafullScreen, 0);
                }
                // Whatever the presses, the next round trip is whole again.
                pressF1();
                pressF1();
                if (presses % 2 == 1) {
                    expectFullScreen();
                } else {
                    expectWindow(window.x, window.y, window.width, window.height);
                }
            }
        }
    }
}

// What GLUT reports that cannot be (no position at all, a frame of negative
// size, a window off every screen, no size) is not acted on: the switch asks
// what it asked before the framework looked, and nothing is written.
TEST(WindowManagers, ReportsThatCannotBeChangeNothing)
{
    struct Case {
        const char* what;
        GLenum state;
        int value;
    };
    const Case cases[] = {
        {"no position", GLUT_WINDOW_X, 0},
        {"negative frame", GLUT_WINDOW_BORDER_WIDTH, -5},
        {"off every screen", GLUT_WINDOW_X, 5000},
        {"no size", GLUT_WINDOW_WIDTH, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::reset();
        kit::setWindowManager(managed(Reads::content, 0, 37));
        testing::internal::CaptureStderr();
        kit::start(screenWidth, screenHeight);
        settle();
        if (c.state == GLUT_WINDOW_X && c.value == 0) {
            kit::setGet(GLUT_WINDOW_Y, 0);
        }
        kit::setGet(c.state, c.value);
        EXPECT_EQ(pressF1(), 1u) << "a correction from a report that cannot be";
        EXPECT_EQ(aaPlaceKnown, 0);
        EXPECT_EQ(aaLanding, aaLandNothing);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}
