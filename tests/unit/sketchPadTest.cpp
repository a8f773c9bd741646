// SPDX-License-Identifier: Zlib
// The sketch pad driven through the framework's GLUT callbacks, as GLUT would
// drive it, with GL recorded by the test double.
#include "sketchPad.h"
#include "zruInternal.h"

#include <zru/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A point as the double records it; equality is exact, which holds because the positions compared
// are pixel centres such as 0.5 or 599.5.
struct vertex {
    double x, y, z;
    bool operator==(const vertex& o) const { return x == o.x && y == o.y && z == o.z; }
};

// Lets googletest print a vertex as (x, y, z) in failure messages; it is found by
// argument-dependent lookup in this namespace.
void PrintTo(const vertex& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// One glBegin ... glEnd block of a display pass.
struct primitive {
    // The first argument of glBegin as recorded, for example GL_LINE_STRIP or GL_POINTS.
    double mode;
    std::vector<vertex> vertices;
    // Empty when no glColor4f came before the block in this pass.
    std::vector<double> colour; // the current colour when it began
};

// Each test gets a fresh framework, a started sketch pad and an 800 x 600 window, and sees only
// the calls it causes.
class SketchPadTest : public ::testing::Test {
protected:
    // The size given to reshape; centres uses height to turn GLUT's top-down y into the frame's
    // bottom-up y.
    static constexpr int width = 800, height = 600;
    std::unique_ptr<sketchPad> pad;

    // Order matters: the reset comes before zruOpen, subStart binds the pad to the callbacks
    // before reshape can reach it, and the calls are cleared last so set-up calls do not count.
    void SetUp() override
    {
        zru::kit::reset();
        zruOpen();
        pad = std::make_unique<sketchPad>();
        pad->subStart();
        zru::kit::callbacks().reshape(width, height);
        zru::kit::clearCalls();
    }

    // These go through the callbacks the framework registered with GLUT, not through the pad's
    // methods.
    static void press(int button, int x, int y) { zru::kit::callbacks().mouse(button, GLUT_DOWN, x, y); }
    static void release(int button, int x, int y) { zru::kit::callbacks().mouse(button, GLUT_UP, x, y); }
    static void move(int x, int y) { zru::kit::callbacks().motion(x, y); }
    static void key(unsigned char k) { zru::kit::callbacks().keyboard(k, 0, 0); }

    // A left-button drag through GLUT positions (top-left origin).
    static void drag(const std::vector<std::pair<int, int>>& path)
    {
        // The path needs at least one position; a single position is a click, pressed and released
        // at the same place.
        press(GLUT_LEFT_BUTTON, path.front().first, path.front().second);
        for (size_t i = 1; i < path.size(); ++i) {
            move(path[i].first, path[i].second);
        }
        release(GLUT_LEFT_BUTTON, path.back().first, path.back().second);
    }

    // Runs one display pass and returns what it drew between glBegin and glEnd.
    static std::vector<primitive> displayPass()
    {
        // Only this pass's calls are read, so earlier passes cannot leak into the result.
        zru::kit::clearCalls();
        zru::kit::callbacks().display();
        std::vector<primitive> drawn;
        std::vector<double> colour;
        bool open = false;
        for (const zru::kit::Call& c : zru::kit::calls()) {
            // The colour carries over from block to block: a block with no glColor4f of its own
            // keeps the one set before it.
            if (c.name == "glColor4f") {
                colour = c.args;
            } else if (c.name == "glBegin") {
                // The three checks keep blocks flat and closed, so every vertex belongs to the
                // block last opened.
                EXPECT_FALSE(open) << "glBegin inside glBegin";
                drawn.push_back({c.args[0], {}, colour});
                open = true;
            } else if (c.name == "glEnd") {
                EXPECT_TRUE(open) << "glEnd without glBegin";
                open = false;
            } else if (c.name == "glVertex3f") {
                EXPECT_TRUE(open) << "vertex outside glBegin";
                drawn.back().vertices.push_back({c.args[0], c.args[1], c.args[2]});
            }
        }
        EXPECT_FALSE(open) << "glBegin without glEnd";
        return drawn;
    }

    // What zruColorHsb makes the current colour for this stroke hue.
    static std::vector<double> hsbColour(float hue)
    {
        zru::kit::clearCalls();
        // The same call the pad makes for a stroke, with its saturation and brightness at full
        // alpha, so its glColor4f arguments are the colour a stroke of that hue must carry.
        zruColorHsb(hue, sketchPad::saturation, sketchPad::brightness, 1.0f);
        const auto set = zru::kit::callsNamed("glColor4f");
        EXPECT_EQ(set.size(), 1u);
        // An empty result makes the caller's comparison fail instead of reading past the end.
        return set.empty() ? std::vector<double>{} : set[0].args;
    }

    // The centres of the pixels under GLUT positions, in frame coordinates.
    static std::vector<vertex> centres(const std::vector<std::pair<int, int>>& path)
    {
        std::vector<vertex> out;
        out.reserve(path.size());
        for (const auto& p : path) {
            // GLUT (0, 0) becomes (0.5, 599.5) and (799, 599) becomes (799.5, 0.5): the column
            // plus half a pixel, and the row counted from the bottom plus half.
            out.push_back({p.first + 0.5, height - 1 - p.second + 0.5, 0.0});
        }
        return out;
    }
};

// Five positions with one repeat give four vertices, drawn twice: once as a line strip and once as
// points over the same vertices.
TEST_F(SketchPadTest, LeftDragPaintsThroughPixelCentresUnderThePointerWithYUp)
{
    // Corners of the window, and a repeated position that adds no point.
    drag({{0, 0}, {799, 0}, {799, 0}, {799, 599}, {0, 599}});
    const std::vector<primitive> drawn = displayPass();
    const std::vector<vertex> expected = centres({{0, 0}, {799, 0}, {799, 599}, {0, 599}});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].mode, GL_LINE_STRIP);
    EXPECT_EQ(drawn[1].mode, GL_POINTS);
    EXPECT_EQ(drawn[0].vertices, expected);
    EXPECT_EQ(drawn[1].vertices, expected);
    EXPECT_EQ(expected.front(), (vertex{0.5, 599.5, 0.0})); // top-left pixel
    EXPECT_EQ(expected[2], (vertex{799.5, 0.5, 0.0}));      // bottom-right pixel
}

// Every stroke is drawn as two blocks, strip then points, so two strokes give four blocks and the
// click's single point is the fourth.
TEST_F(SketchPadTest, EachPressStartsAStrokeAndAClickLeavesADot)
{
    drag({{10, 10}, {20, 20}});
    press(GLUT_LEFT_BUTTON, 300, 200);
    release(GLUT_LEFT_BUTTON, 300, 200);
    ASSERT_EQ(pad->strokes.size(), 2u);
    const std::vector<primitive> drawn = displayPass();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].vertices, centres({{10, 10}, {20, 20}}));
    EXPECT_EQ(drawn[3].mode, GL_POINTS);
    EXPECT_EQ(drawn[3].vertices, centres({{300, 200}}));
}

// Each button is tried with a press, a drag and a release, then a motion with no button held;
// neither adds a stroke or draws anything.
TEST_F(SketchPadTest, OnlyTheLeftButtonPaints)
{
    for (int button : {GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON}) {
        SCOPED_TRACE(button);
        press(button, 10, 10);
        move(50, 60);
        release(button, 50, 60);
        move(70, 80); // a drag with no press, too
        EXPECT_TRUE(pad->strokes.empty());
        EXPECT_TRUE(displayPass().empty());
    }
    // Another button pressed and released in the middle of a left drag
    // neither ends nor splits the stroke.
    press(GLUT_LEFT_BUTTON, 10, 10);
    press(GLUT_RIGHT_BUTTON, 20, 20);
    release(GLUT_RIGHT_BUTTON, 20, 20);
    move(30, 30);
    release(GLUT_LEFT_BUTTON, 30, 30);
    move(40, 40);
    ASSERT_EQ(pad->strokes.size(), 1u);
    EXPECT_EQ(displayPass()[0].vertices, centres({{10, 10}, {30, 30}}));
}

// Hues expected per stroke: 0 first, one step after one press, unchanged after the other keys,
// then two more steps; both blocks of a stroke share its colour.
TEST_F(SketchPadTest, ColourKeyTurnsTheHueOfLaterStrokesOnly)
{
    drag({{10, 10}, {20, 10}});
    key(sketchPad::colourKey);
    drag({{10, 30}, {20, 30}});
    for (unsigned char other : {'x', 'C', ' ', '\r'}) {
        key(other);
    }
    drag({{10, 50}, {20, 50}});
    key(sketchPad::colourKey);
    key(sketchPad::colourKey);
    drag({{10, 70}, {20, 70}});

    // The other keys include the colour key's other case, so a key differing only in case must not
    // turn the hue.
    const std::vector<float> hues = {0.0f, sketchPad::hueStep, sketchPad::hueStep, 3 * sketchPad::hueStep};
    const std::vector<primitive> drawn = displayPass();
    ASSERT_EQ(drawn.size(), 2 * hues.size());
    for (size_t i = 0; i < hues.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<double> colour = hsbColour(hues[i]);
        EXPECT_EQ(drawn[2 * i].colour, colour);
        EXPECT_EQ(drawn[2 * i + 1].colour, colour);
        EXPECT_EQ(colour[3], 1.0); // opaque
    }
    EXPECT_NE(drawn[0].colour, drawn[2].colour);
    EXPECT_NE(drawn[2].colour, drawn[6].colour);
}

// The hue stays in [0, 1) and wraps: eight presses give eight different hues, the last equal to
// the first.
TEST_F(SketchPadTest, EightPressesComeBackToTheFirstHue)
{
    const float first = pad->hue;
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        key(sketchPad::colourKey);
        seen.push_back(pad->hue);
        EXPECT_GE(pad->hue, 0.0f);
        EXPECT_LT(pad->hue, 1.0f);
    }
    EXPECT_EQ(seen.back(), first);
    std::sort(seen.begin(), seen.end());
    // After sorting, std::unique returns end only when no two hues were equal.
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "a hue came round twice";
}

// The clear colour is counted from the first pass only; the width and disable checks below read
// the second pass, since displayPass cleared the calls again.
TEST_F(SketchPadTest, EveryPassRedrawsAllStrokesOnThePaper)
{
    drag({{100, 100}, {200, 150}});
    const std::vector<primitive> first = displayPass();
    const std::vector<zru::kit::Call> clears = zru::kit::callsNamed("glClearColor");
    const std::vector<primitive> second = displayPass();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].vertices, first[0].vertices);
    EXPECT_EQ(second[0].colour, first[0].colour);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].args,
              (std::vector<double>{sketchPad::paper[0], sketchPad::paper[1], sketchPad::paper[2], 1.0}));
    // Flat colour, no depth test, strokes of the given width.
    for (const char* name : {"glLineWidth", "glPointSize"}) {
        const auto set = zru::kit::callsNamed(name);
        ASSERT_EQ(set.size(), 1u) << name;
        EXPECT_EQ(set[0].args[0], sketchPad::strokeWidth) << name;
    }
    const auto disabled = zru::kit::callsNamed("glDisable");
    bool lighting = false, depth = false;
    for (const auto& c : disabled) {
        lighting = lighting || c.args[0] == GL_LIGHTING;
        depth = depth || c.args[0] == GL_DEPTH_TEST;
    }
    EXPECT_TRUE(lighting && depth);
}

// Shift is read at the press alone; the stroke keeps only the press and the release, whatever
// motion came between.
TEST_F(SketchPadTest, ShiftAtThePressMakesAStraightStrokeFromThePressToThePointer)
{
    zru::kit::setModifiers(GLUT_ACTIVE_SHIFT);
    press(GLUT_LEFT_BUTTON, 100, 100);
    zru::kit::setModifiers(0); // GLUT reports none with motion; the press decided
    move(150, 170);
    move(300, 120);
    release(GLUT_LEFT_BUTTON, 400, 100);
    drag({{10, 10}, {20, 30}, {40, 10}}); // without Shift: every position
    const std::vector<primitive> drawn = displayPass();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].vertices, centres({{100, 100}, {400, 100}}));
    EXPECT_EQ(drawn[2].vertices, centres({{10, 10}, {20, 30}, {40, 10}}));
}

TEST_F(SketchPadTest, TheHelpLineIsDrawnUntilItsKeyHidesIt)
{
    // The first glBitmap, of zero size, moves the raster position to the help line's start at
    // helpX, helpY.
    auto helpDrawn = []() {
        zru::kit::clearCalls();
        zru::kit::callbacks().display();
        // One glBitmap per character, after the move to the line's start.
        const auto bitmaps = zru::kit::callsNamed("glBitmap");
        return !bitmaps.empty() &&
               bitmaps[0].args == (std::vector<double>{0, 0, 0, 0, sketchPad::helpX, sketchPad::helpY});
    };
    EXPECT_TRUE(helpDrawn());
    // The help line, measured in the current font from its start, must end inside the window's
    // width.
    EXPECT_EQ(zruTextWidth(sketchPad::helpText) + sketchPad::helpX < width, true)
        << "the help fits the window";
    key(sketchPad::helpKey);
    EXPECT_FALSE(helpDrawn());
    key(sketchPad::helpKey);
    EXPECT_TRUE(helpDrawn());
    // The pad sets its own frame rate once started.
    EXPECT_EQ(zruFrameRate, sketchPad::frameRate);
}

// F1 moves the window to (35, 55), and Esc shrinks it to 100 x 100 and hands the idle callback to
// the wind-down.
TEST_F(SketchPadTest, EscAndF1AreInherited)
{
    zru::kit::callbacks().special(GLUT_KEY_F1, 0, 0);
    const auto moved = zru::kit::callsNamed("glutPositionWindow");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].args, (std::vector<double>{35, 55}));

    zru::kit::clearCalls();
    key(27);
    const auto reshaped = zru::kit::callsNamed("glutReshapeWindow");
    ASSERT_EQ(reshaped.size(), 1u);
    EXPECT_EQ(reshaped[0].args, (std::vector<double>{100, 100}));
    EXPECT_EQ(zru::kit::callbacks().idle, &zru::winddown_cb);
}

// Outside the fixture, so it resets and opens the framework itself; the object made here is
// deleted here.
TEST(SketchPadModule, MakeAppCreatesASketchPadAndTheTypeTagIsApp)
{
    zru::kit::reset(); // the framework and the double as at start-up
    zruOpen();
    sketchPad* pad = dynamic_cast<sketchPad*>(makeApp());
    EXPECT_NE(pad, nullptr);
    delete pad;
    EXPECT_STREQ(my_type, "App");
}

} // namespace
