// SPDX-License-Identifier: Zlib
// Framework internals shared between the zru modules (and their tests):
// the application layer's state, the frame steps, the view arithmetic, the
// GLUT callbacks and the return to the start-up state.
#ifndef ZRU_INTERNAL_H
#define ZRU_INTERNAL_H

#include "zru.h"

// Internal names live in namespace zru, so that none of them is a global
// symbol that could clash with an application's own `reshape` or `apps`.
namespace zru {

// Application-layer state, one instance for the program.
extern zrApp* apps[10];    // application object by GLUT window id (1 to 9)
extern int aafullScreen;   // 1 while full screen
extern int aahaveShrunk;   // 1 once the window has left full screen
extern int aaWinX, aaWinY; // geometry the window takes when it next leaves full screen
extern int aaWinW, aaWinH;
// Frame extents (left border; top border with the title bar, pixels) GLUT
// reported beside aaWinX, aaWinY: the window is placed by its frame.
extern int aaFrameLeft, aaFrameTop;
// Where the window is still to land, as GLUT will report it: aaLandNothing
// once it has (or once GLUT's reports cannot be used), else the window or
// full screen that the last switch asked for. The checks run on reshape reports.
enum Landing : int { aaLandNothing = 0, aaLandWindow = 1, aaLandFullScreen = 2 };
extern int aaLanding;
extern int aaLandingTries;       // requests repeated or corrected for this switch
extern int aaAskX, aaAskY;       // the position last asked of glutPositionWindow
extern int aaAskedFrame;         // 1 while aaWinX, aaWinY name the frame's corner (the first window)
extern int aaPlaceKnown;         // 1 once a landing showed where an asked position puts the content:
extern int aaPlaceX, aaPlaceY;   //   that many pixels right of and below the position asked
extern int aaFullScreenAtOrigin; // 1 once full screen was seen to land off (0, 0): asked with (0, 0) since

// Runs the check of the switch still landing, from a reshape report: a few
// requests per switch at most, none once the window is where it was asked to be.
void checkLanding();
extern int aafullWidth, aafullHeight;
extern int aaLastMouseButton; // button of the last button event
extern int aaGrabCount;
extern unsigned char aaValidWindowSize; // 1 once a display pass saw a non-zero width
extern int aaModifiers;                 // GLUT_ACTIVE_* bits of the last key or button event
// Frame pacing: the rate the timers run at (0 while the idle callback runs
// the frames), the round the pending timer belongs to (a timer of an earlier
// round does nothing), and when the next paced frame is due (GLUT ms).
extern int aaPacedRate;
extern int aaPacingRound;
extern double aaNextFrameAt;

// True once zruClose has started the wind-down.
bool windingDown();
// True for a frame rate the state interface accepts: 0 to ZRU_MAX_FRAME_RATE.
constexpr bool isFrameRate(int rate)
{
    return rate >= 0 && rate <= ZRU_MAX_FRAME_RATE;
}

// Puts the whole framework back to its state when the process started: every
// setting, the open-frame count, the cached view constants, the pending
// wind-down, the font registry, the window table and the application layer's
// variables. Releases what zruOpen and the window-size setting allocated;
// application objects are only forgotten (they belong to their creators).
// Harnesses that run the framework many times in one process call it first.
void zruResetToStartUp();

// The view constants of a top-level Tela frame for one window size.
struct TelaView {
    float halfWidth;
    float halfHeight;
    float eyeDistance;
    float nearPlane;
    float farPlane;
    float aspect;
};

// The constants that every frame uses before the first window size is seen.
constexpr TelaView initialTelaView = {320.0f, 240.0f, 100.0f, 10.0f, 1000.0f, 4.0f / 3.0f};

// Pure view arithmetic: the eye sits where the z = 0 plane maps one unit to
// one pixel at the given vertical field of view (degrees).
TelaView computeTelaView(int width, int height, float fovDegrees);

// The largest window width or height a Set of ZRU_WINDOW_SIZE accepts, in
// pixels: X keeps window coordinates in 16-bit signed fields and answers a
// larger size with BadValue, which would end the process; the same bound
// holds on every platform so that a program behaves alike everywhere.
constexpr int zruMaxWindowSide = 32767;

// True for a width or height the window system can take: 1 to zruMaxWindowSide.
constexpr bool isWindowSide(int pixels)
{
    return pixels >= 1 && pixels <= zruMaxWindowSide;
}

// Mouse y from GLUT's top-left origin to the framework's bottom-left origin.
float flipMouseY(int y, int windowHeight);

// Converts to int by truncation toward zero; NaN gives 0, and values beyond
// the int range give its nearest end.
int truncToInt(float value);

void frameStepUp();
void frameStepDown();
void updateTelaViewConstants();

// GLUT callbacks of the core.
void reshape(int width, int height);
void winddown_cb();

// GLUT callbacks of the application layer.
void display_cb();
void mouse_cb(int button, int state, int x, int y);
void motion_cb(int x, int y);
void passive_motion_cb(int x, int y);
void idle_cb();
void keyboard_cb(unsigned char key, int x, int y);
void special_key_cb(int key, int x, int y);
void keyboard_up_cb(unsigned char key, int x, int y);
void special_up_cb(int key, int x, int y);
void reshape_cb(int width, int height);
void frame_timer_cb(int round);

} // namespace zru

#endif // ZRU_INTERNAL_H
