// SPDX-License-Identifier: Zlib
/// \file zru.h
/// \brief zru: a small application framework over GLUT, OpenGL 1.1 and GLU.
///
/// The framework is a set of plain functions on global settings, in the
/// manner of the GL, plus two classes: zrGeo, the root, and zrApp, the base of
/// every application. An application module derives from zrApp, overrides the
/// virtual operations it needs and publishes a factory makeApp() and the tag
/// my_type; the generic launcher calls zruOpen(), makeApp() and
/// zrApp::selfStart(), and from then on every call into the application
/// arrives through a GLUT callback.
///
/// The **Tela frame** is zru's drawing frame: the display callback opens it
/// around zrApp::draw (zruOpenTelaFrame()). It is a lit perspective view whose
/// z = 0 plane lies on the window's pixels, one unit per pixel, origin at the
/// lower-left corner, so drawing code works in pixels.
///
/// Units used throughout:
/// - **Pixels**: window coordinates as floats, x to the right and y up from
///   the window's lower-left pixel (GLUT's own y runs down from the top; the
///   framework flips it). Sizes are whole pixels as ints.
/// - **Clock ticks**: zruCurrentTimeMillis() counts GLUT's elapsed
///   milliseconds divided by zruTimeStep (1 by default, so ticks are
///   milliseconds).
/// - **Degrees** for angles (the field of view); **turns** for hues.
/// - **Colours**: red, green, blue and alpha as floats in [0, 1].
///
/// Nothing here is thread-safe: everything runs on the thread that called
/// zruOpen() and then runs the GLUT main loop.
#ifndef ZRU_H
#define ZRU_H

#include "zruVersion.h"

// ---------------------------------------------------------------------------
/// \name State codes
/// Codes for zruGetInteger(), zruGetIntegerv() and zruSetIntegerv(). Each says
/// how many ints it reads or writes, in array order, and which settings they
/// are. Codes marked read only are refused by zruSetIntegerv(); every number
/// not listed here is refused by all three functions.
/// @{

/// 1 int, zruDebugLevel: the highest diagnostic level written (default 3).
constexpr short ZRU_DEBUG_LEVEL = 10;
/// 1 int, read only: zruWindowWidth, the window's width in pixels.
constexpr short ZRU_WINDOW_WIDTH = 22;
/// 1 int, read only: zruWindowHeight, the window's height in pixels.
constexpr short ZRU_WINDOW_HEIGHT = 23;
/// 2 ints, width then height in pixels (zruWindowWidth, zruWindowHeight).
/// A Set stores them at once, asks GLUT to reshape the window (which also
/// ends full screen) and frees the screen-grab buffers; each value must lie
/// in 1 to 32767, or the Set is refused and nothing changes.
constexpr short ZRU_WINDOW_SIZE = 24;
/// 1 int, zruScreenGrabQuality (default 100). Kept for later use: nothing reads it yet.
constexpr short ZRU_SCREEN_GRAB_QUALITY = 29;
/// 1 int, zruScreenGrabFormat (default 40). Kept for later use: nothing reads it yet.
constexpr short ZRU_SCREEN_GRAB_FORMAT = 31;
/// 1 int, zruScreenGrabX, pixels. Kept for later use: nothing reads it yet.
constexpr short ZRU_SCREEN_GRAB_X = 32;
/// 1 int, zruScreenGrabY, pixels. Kept for later use: nothing reads it yet.
constexpr short ZRU_SCREEN_GRAB_Y = 33;
/// 1 int, zruScreenGrabWidth, pixels. Kept for later use: nothing reads it yet.
constexpr short ZRU_SCREEN_GRAB_WIDTH = 34;
/// 1 int, zruScreenGrabHeight, pixels. Kept for later use: nothing reads it yet.
constexpr short ZRU_SCREEN_GRAB_HEIGHT = 35;
/// 4 ints: x, y, width, height of the screen-grab rectangle, pixels
/// (the four settings above). Kept for later use: nothing reads them yet.
constexpr short ZRU_SCREEN_GRAB_RECT = 36;
/// 1 int, zruTimeStep: milliseconds per clock tick (default 1). A Set of 0
/// is refused.
constexpr short ZRU_TIME_STEP = 42;
/// 1 int, zruFrameRate: frames per second to draw at most, or 0 (the
/// default) to redraw continuously. A Set outside 0 to ZRU_MAX_FRAME_RATE is
/// refused; a new rate takes effect at the next frame.
constexpr short ZRU_FRAME_RATE = 43;
/// 1 int, read only: zruVideoWidth, always 0 (no video source exists yet).
constexpr short ZRU_VIDEO_WIDTH = 200;
/// 1 int, read only: zruVideoHeight, always 0 (no video source exists yet).
constexpr short ZRU_VIDEO_HEIGHT = 201;
/// 2 ints, read only: zruVideoWidth, zruVideoHeight, always 0 and 0.
constexpr short ZRU_VIDEO_SIZE = 202;
/// 1 int, zruVideoArrayWidth (default 0). Kept for later use: nothing reads it yet.
constexpr short ZRU_VIDEO_ARRAY_WIDTH = 203;
/// 1 int, zruVideoArrayHeight (default 0). Kept for later use: nothing reads it yet.
constexpr short ZRU_VIDEO_ARRAY_HEIGHT = 204;
/// 2 ints: zruVideoArrayWidth, zruVideoArrayHeight. Kept for later use.
constexpr short ZRU_VIDEO_ARRAY_SIZE = 205;
/// 1 int, zruVideoFPS, frames per second (default 15). Kept for later use.
constexpr short ZRU_VIDEO_FPS = 207;
/// 1 int, zruVideoProxyCount (default -1). Kept for later use.
constexpr short ZRU_VIDEO_PROXY_COUNT = 208;
/// 1 int, zruVideoProxyRawWidth, pixels (default 0). Kept for later use.
constexpr short ZRU_VIDEO_PROXY_RAW_WIDTH = 210;
/// 1 int, zruVideoProxyRawHeight, pixels (default 0). Kept for later use.
constexpr short ZRU_VIDEO_PROXY_RAW_HEIGHT = 211;
/// @}

/// The highest frame rate ZRU_FRAME_RATE accepts, frames per second.
constexpr int ZRU_MAX_FRAME_RATE = 1000;
/// The longest text, in bytes of UTF-8, that zruTextDraw() and
/// zruTextWidth() take; longer text is refused with a diagnostic.
constexpr int ZRU_TEXT_MAX_BYTES = 1024;
/// The largest line height, in pixels, a stroke font may be given.
constexpr int ZRU_TEXT_MAX_HEIGHT = 1000;

class zrApp;
class zrFont;

extern "C" {

// ---------------------------------------------------------------------------
/// \name Settings
/// Process-wide variables. Read and assign them directly after zruOpen()
/// (zruDisplayMode only before it), for example in the application's
/// constructor; those with a state code are also reachable through it.
/// "After zruOpen" gives the value zruOpen() assigns.
/// @{

/// GLUT display-mode bits given to glutInitDisplayMode by zruOpen(): GLUT_RGB
/// | GLUT_DOUBLE | GLUT_DEPTH (18). Assign it before zruOpen() to change it.
extern int zruDisplayMode;
/// Zero-terminated path text, "C:/zrWindow/" after zruOpen(). Kept for later use: nothing reads it.
extern char zruResourceLocation[256];
/// The window's width in pixels: 0 until GLUT first reports the window's
/// size (the first frames see GLUT's first 300 x 300 window, then the full
/// screen's size), then kept by the reshape callback; a Set of
/// ZRU_WINDOW_SIZE stores the requested width at once.
extern int zruWindowWidth;
/// The window's height in pixels; see zruWindowWidth.
extern int zruWindowHeight;
/// True after zruOpen(): every top-level Tela frame clears colour and depth
/// to zruWindowBgColor. False leaves the last picture in place.
extern bool zruWindowClear;
/// The clear colour: red, green, blue in [0, 1]; black after zruOpen().
extern float zruWindowBgColor[3];
/// The highest diagnostic level zruDebug() writes: 3 after zruOpen(), so
/// levels 1 (fatal), 2 (warnings, refused state codes) and 3 are written.
/// 1 or lower silences warnings; level 1 still ends the process.
extern int zruDebugLevel;
/// A 64-byte scratch block allocated by zruOpen() and never freed. Kept for later use.
extern char* zruDebugStr;
/// 1.5 after zruOpen(). Kept for later use: the Tela frame computes its own near plane.
extern float zruScreenNear;
/// 20 after zruOpen(). Kept for later use: the Tela frame computes its own far plane.
extern float zruScreenFar;
/// Vertical field of view of the Tela frame in degrees, 60 after zruOpen().
/// A change takes full effect when the window size next changes.
extern float zruScreenFov;
/// Screen-grab quality, 100 after zruOpen() (ZRU_SCREEN_GRAB_QUALITY). Kept for later use.
extern int zruScreenGrabQuality;
/// Screen-grab format code, 40 after zruOpen() (ZRU_SCREEN_GRAB_FORMAT). Kept for later use.
extern int zruScreenGrabFormat;
/// Screen-grab rectangle's left edge, pixels (ZRU_SCREEN_GRAB_X). Kept for later use.
extern int zruScreenGrabX;
/// Screen-grab rectangle's bottom edge, pixels (ZRU_SCREEN_GRAB_Y). Kept for later use.
extern int zruScreenGrabY;
/// Screen-grab rectangle's width, pixels (ZRU_SCREEN_GRAB_WIDTH). Kept for later use.
extern int zruScreenGrabWidth;
/// Screen-grab rectangle's height, pixels (ZRU_SCREEN_GRAB_HEIGHT). Kept for later use.
extern int zruScreenGrabHeight;
/// True after zruOpen(). Kept for later use: nothing reads it.
extern bool zruScreenGrabFlip;
/// A screen-grab buffer from std::malloc, or null; a Set of ZRU_WINDOW_SIZE
/// frees it and sets it to null. Nothing allocates it yet.
extern unsigned char* zruScreenGrabBuffer;
/// A second screen-grab buffer, handled as zruScreenGrabBuffer.
extern unsigned char* zruScreenGrabFlipper;
/// Milliseconds per clock tick of zruCurrentTimeMillis(), 1 by default.
/// Larger steps slow the clock (10 gives hundredths of a second); a negative
/// step runs it backwards; 0, assigned directly, counts as 1.
extern int zruTimeStep;
/// Frames per second to draw at most (ZRU_FRAME_RATE): 0 after zruOpen(),
/// which redraws continuously, an idle pass and a display pass after another;
/// 1 to ZRU_MAX_FRAME_RATE draws an idle and a display pass that often,
/// spaced by GLUT timers, and waits between them without using the
/// processor, input still being handled as it comes. A change, through the
/// state interface or assigned directly, takes effect at the next frame; a
/// value outside 0 to ZRU_MAX_FRAME_RATE assigned directly counts as 0.
extern int zruFrameRate;
/// False. Kept for later use: no video source exists yet.
extern bool zruVideoOpened;
/// False. Kept for later use.
extern bool zruVideoMirrorImage;
/// Always 0 (ZRU_VIDEO_WIDTH, read only). Kept for later use.
extern int zruVideoWidth;
/// Always 0 (ZRU_VIDEO_HEIGHT, read only). Kept for later use.
extern int zruVideoHeight;
/// 0 (ZRU_VIDEO_ARRAY_WIDTH). Kept for later use.
extern int zruVideoArrayWidth;
/// 0 (ZRU_VIDEO_ARRAY_HEIGHT). Kept for later use.
extern int zruVideoArrayHeight;
/// Frames per second, 15 after zruOpen() (ZRU_VIDEO_FPS). Kept for later use.
extern int zruVideoFPS;
/// -1 after zruOpen() (ZRU_VIDEO_PROXY_COUNT). Kept for later use.
extern int zruVideoProxyCount;
/// False after zruOpen(). Kept for later use.
extern bool zruVideoProxyRepeating;
/// Pixels, 0 after zruOpen() (ZRU_VIDEO_PROXY_RAW_WIDTH). Kept for later use.
extern int zruVideoProxyRawWidth;
/// Pixels, 0 after zruOpen() (ZRU_VIDEO_PROXY_RAW_HEIGHT). Kept for later use.
extern int zruVideoProxyRawHeight;
/// Null after zruOpen(). Kept for later use: no tessellator is made yet.
extern void* zruTesselator;
/// True once zruTextInit() has emptied the font registry.
extern bool zruTextInited;
/// @}

/// \name Font registry
/// Fifty slots, emptied by zruTextInit() and filled by zruTextLoadFont();
/// an application may also put a zrFont of its own in a slot.
/// @{

/// Font objects by slot, or null.
extern zrFont* zrutFontList[50];
/// Each slot's font name, zero-terminated text of up to 127 bytes.
extern char zrutFontNames[50][128];
/// Index into zrutFontList of the current font, or -1 for none.
extern int zrutCurrentFont;
/// @}

// ---------------------------------------------------------------------------
/// \name Lifecycle and diagnostics
/// @{

/// Initialises GLUT (with a fixed command line; the process's own is
/// ignored), creates the window "zru" and makes it full screen, turns on
/// auto-normal, normalize and alpha blending, and gives the settings their
/// defaults. The launcher calls it once, before makeApp() and anything else.
void zruOpen(void);
/// Shrinks the window to 100 x 100 pixels and ends the process with status 0
/// on the fifth idle pass after the call; display and input callbacks go on
/// meanwhile. zrApp::keyDown calls it for Esc.
void zruClose(void);

/// Writes message and a newline to standard error when level <=
/// zruDebugLevel (3 by default); the message is not a format. Levels: 1 is
/// fatal and ends the process with status -1 whether written or not; 2 is
/// used for warnings and refused state codes; 3 and above are for the
/// application's own notes; 0 and below are written even with
/// zruDebugLevel 0 and never end the process.
void zruDebug(short level, const char* message);
/// @}

/// \name State interface
/// Settings addressed by the state codes. A refused code (or a null array)
/// writes "Bad parameter passed to zruGetIntegerv" (or zruSetIntegerv) at
/// level 2 and touches nothing.
/// @{

/// Writes the code's values into values, first value first; values must
/// have room for as many ints as the code has (1, 2 or 4).
void zruGetIntegerv(short code, int* values);
/// Returns the first value of code, or 0 when the code is refused.
int zruGetInteger(short code);
/// Assigns the code's settings from values, in order. Refused besides
/// unknown and read-only codes: a ZRU_TIME_STEP of 0, and a ZRU_WINDOW_SIZE
/// whose width or height lies outside 1 to 32767 pixels (X's limit), which
/// adds a second level-2 line naming the code and the values.
void zruSetIntegerv(short code, const int* values);
/// @}

/// \name Clock, drawing frames, text and colour
/// @{

/// The clock, in ticks: GLUT's elapsed milliseconds since zruOpen() divided
/// by zruTimeStep, truncated toward zero. It wraps after about 24.8 days of
/// milliseconds.
int zruCurrentTimeMillis(void);

/// Opens a drawing frame. The top-level one (at frameDepth 0) is the Tela
/// frame: zru's pixel-aligned perspective view, whose z = 0 plane lies on
/// the window's pixels, one unit per pixel, origin at the lower-left corner,
/// larger z nearer the viewer. It sets the viewport, clears to
/// zruWindowBgColor when zruWindowClear is set, turns lighting (one
/// directional light from the viewer's side), colour material and depth
/// testing on, and leaves the identity modelview matrix current. A nested
/// frame pushes both matrices instead. The display callback opens one around
/// zrApp::draw.
void zruOpenTelaFrame(void);
/// Closes the innermost frame: pops both matrices, or swaps the buffers when
/// it was the top-level one.
void zruCloseTelaFrame(void);

/// Empties the font registry (every slot null, no current font; the fonts
/// zruTextLoadFont() made are deleted, others only forgotten) and sets
/// zruTextInited; zruOpen() calls it.
void zruTextInit(void);
/// Enters GLUT's font called name (see zrFont) in slot 0 to 49, replacing
/// what the slot held, and makes it the current font. An unknown name or a
/// slot outside 0 to 49 is refused with a level-2 diagnostic and changes
/// nothing.
void zruTextLoadFont(int slot, const char* name);
/// Makes the font in slot the current one; an empty slot or one outside 0
/// to 49 is refused with a level-2 diagnostic.
void zruTextUseFont(int slot);
/// Draws one line of text (UTF-8) in the current font and GL colour, its
/// baseline starting at window pixel (x, y) of the Tela frame, whatever
/// matrices are current, unlit and over everything drawn before. No
/// current font, or text that is empty, not UTF-8 or longer than
/// ZRU_TEXT_MAX_BYTES: a level-2 diagnostic and nothing drawn. Characters
/// the font lacks (controls, beyond ISO 8859-1, beyond ASCII for the stroke
/// fonts) are drawn as '?'.
void zruTextDraw(float x, float y, const char* text);
/// The width in pixels that zruTextDraw() would give text; 0, with its
/// diagnostic, where it would draw nothing.
int zruTextWidth(const char* text);
/// The current font's line height in pixels (the distance between two
/// lines' baselines); 0, with a diagnostic, when there is no current font.
int zruTextHeight(void);

/// Makes a hue, saturation, brightness and alpha the current GL colour. Hue
/// is in turns (0 red, 1/3 green, 2/3 blue; any value, whole turns
/// ignored); saturation, brightness and alpha are in [0, 1] and not
/// clamped. An infinite or NaN hue sets no colour; with saturation 0 the
/// colour is grey and the hue is not looked at.
void zruColorHsb(float hue, float saturation, float brightness, float alpha);
/// @}

// ---------------------------------------------------------------------------
/// \name Application module interface
/// Every application module defines these two; zru_add_app (or zru.pc's
/// flags) exports both by name, and a module lacking either fails to link.
/// @{

/// Creates the application object; the launcher calls it once, after
/// zruOpen(). The object lives until the process ends and is never deleted
/// (zrApp has no virtual destructor: never delete it through a zrApp*).
zrApp* makeApp(void);
/// The application's type tag: "App" and a zero byte (four bytes).
extern const char my_type[4];
/// @}

/// \name Input
/// @{

/// The modifier keys held at the key or mouse event being handled, as
/// GLUT's bits: GLUT_ACTIVE_SHIFT (1), GLUT_ACTIVE_CTRL (2), GLUT_ACTIVE_ALT
/// (4). Valid in every key and mouse operation while it runs; a drag or move
/// sees those of the last key or button event (GLUT reports none with
/// motion), and so does code outside input operations.
int zruModifiers(void);
/// @}

} // extern "C"

/// The framework's names that carry no `zru` or `zr` prefix, kept out of the
/// global namespace so that they cannot clash with an application's own.
namespace zru {
/// The number of open drawing frames: 0 outside a display pass, 1 inside
/// the frame around zrApp::draw, more inside nested frames.
extern int frameDepth;
} // namespace zru

// ---------------------------------------------------------------------------
/// The root class: three operations that do nothing by default. It has no
/// data and no virtual destructor; its objects live until the process ends.
class zrGeo {
public:
    /// Called on every idle pass, before a redisplay is requested.
    virtual void idle();
    /// Called on every display pass inside an open Tela frame.
    virtual void draw();
    /// A text message for the object; nothing in zru sends one yet.
    virtual void message(const char* text);
};

/// The base class of every application. The launcher starts the object that
/// makeApp() returns with selfStart(); GLUT's callbacks then call its
/// operations with positions in pixels (lower-left origin). Defaults do
/// nothing, except that Esc calls zruClose() and F1 switches between full
/// screen and a window. Overriding one mouseDrag overload hides the other:
/// add `using zrApp::mouseDrag;`. No virtual destructor: the object is never
/// deleted.
class zrApp : public zrGeo {
public:
    // The object's rectangle in pixels; resize keeps it at (0, 0, window
    // width, window height).
    float X; ///< Left edge, pixels.
    float Y; ///< Bottom edge, pixels.
    float W; ///< Width, pixels (100 until the first resize).
    float H; ///< Height, pixels (100 until the first resize).

    /// X = Y = 0, W = H = 100.
    zrApp();

    /// Called before every display pass: on every idle pass, so that the
    /// picture is redrawn continuously (a core's worth of work when the
    /// drawing is heavy), or zruFrameRate times a second when that is set.
    /// Does nothing by default.
    void idle() override;
    /// Called once per display pass inside an open top-level Tela frame
    /// (already cleared, lighting and depth testing on). Does nothing by default.
    void draw() override;
    /// Binds this object to the current window, registers the GLUT callbacks,
    /// calls resize with the window's size, setFocus(true), and runs the GLUT
    /// main loop: it never returns.
    virtual void selfStart();
    /// Binds this object to the current window and registers the callbacks only.
    virtual void subStart();
    /// Told true when selfStart gives the object the keyboard. Does nothing by default.
    virtual void setFocus(bool focused);
    /// Kept for later use: nothing in zru calls it. Does nothing by default.
    virtual void setParent(void* parent);
    /// Called with (0, 0, width, height) in pixels: by selfStart with the size
    /// known then (0 x 0 before GLUT's first report), then whenever GLUT
    /// reports the window's size, which may first be GLUT's initial
    /// 300 x 300 before the full screen's. Stores them in X, Y, W, H; an
    /// override should call zrApp::resize.
    virtual void resize(float x, float y, float w, float h);
    /// True when 0 <= x < W and 0 <= y < H, pixels (X and Y take no part).
    virtual bool pointInside(float x, float y);
    /// The pointer moved to (x, y), pixels, with no button held.
    virtual void mouseMove(float x, float y);
    /// A button went down at (x, y), pixels; button is GLUT's
    /// (GLUT_LEFT_BUTTON 0, GLUT_MIDDLE_BUTTON 1, GLUT_RIGHT_BUTTON 2;
    /// freeglut reports the wheel as buttons 3 and 4).
    virtual void mouseDown(float x, float y, int button);
    /// The pointer moved to (x, y), pixels, with a button held: both
    /// overloads are called, this one first.
    virtual void mouseDrag(float x, float y);
    /// The second drag call, with the button of the last button event.
    virtual void mouseDrag(float x, float y, int button);
    /// A button went up at (x, y), pixels; button as in mouseDown.
    virtual void mouseUp(float x, float y, int button);
    /// An ordinary key (ASCII, 27 for Esc). Esc calls zruClose(); other keys
    /// are ignored. An override should pass unused keys on to zrApp::keyDown.
    /// zruModifiers() tells Shift, Ctrl and Alt; a held key repeats as the
    /// window system repeats it.
    virtual void keyDown(char key);
    /// A special key (GLUT_KEY_F1 and the like). F1 switches between full
    /// screen and a window the screen's size less 70 x 90 pixels at (35, 55);
    /// other keys are ignored.
    virtual void specialKeyDown(int key);
    /// An ordinary key went up (the key as keyDown had it). Does nothing by
    /// default; Esc acts on the way down only.
    virtual void keyUp(char key);
    /// A special key went up. Does nothing by default; F1 acts on the way
    /// down only.
    virtual void specialKeyUp(int key);
};

/// One of GLUT's fonts, to draw and measure lines of text in window pixels.
/// Names: the bitmap fonts "8x13", "9x15", "helvetica10", "helvetica12",
/// "helvetica18", "times10", "times24" (fixed pixel sizes, sharp at any
/// position), and the stroke fonts "roman" and "monoRoman" (line drawings,
/// ASCII only), GLUT's own size (152 pixels a line) or scaled to a line
/// height in pixels given after a space: "roman 32". The registry functions
/// (zruTextLoadFont() and the rest) use this class; an application may also
/// make its own.
class zrFont {
public:
    /// The font called name; an unknown name makes an unusable font
    /// (isValid() false) and a level-2 diagnostic.
    explicit zrFont(const char* name);
    /// True when the name was one of GLUT's fonts.
    bool isValid() const;
    /// The name the font was made with ("" when unusable).
    const char* name() const;
    /// The line height in pixels: the distance between two lines' baselines.
    int height() const;
    /// The width in pixels of one line of text (UTF-8); 0 for text draw()
    /// refuses, with the same diagnostic.
    int width(const char* text) const;
    /// Draws one line of text as zruTextDraw() does, in this font.
    void draw(float x, float y, const char* text) const;

private:
    void* glutFont; // GLUT's handle (null for a valid font on some platforms)
    bool usable;    // the name was one of GLUT's fonts
    bool stroke;    // a stroke font, drawn as lines
    float scale;    // pixels per font unit
    int lineHeight; // pixels
    char fontName[128];
};

#endif // ZRU_H
