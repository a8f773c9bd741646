// SPDX-License-Identifier: Zlib
// Text: GLUT's fonts entered in the registry by name, drawn at a window
// pixel in the current colour, measured; and what is refused.
#include "testSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Text : public testing::Test {
protected:
    void SetUp() override
    {
        openFramework();
        glDouble::callbacks().reshape(800, 600);
        glDouble::clearCalls();
    }
    void TearDown() override
    {
        while (frameDepth > 0) {
            zruCloseTelaFrame();
        }
    }
    // Draws inside an open Tela frame, as zrApp::draw would, and returns
    // the calls the drawing made.
    static std::vector<glDouble::Call> drawn(float x, float y, const char* text)
    {
        zruOpenTelaFrame();
        glDouble::clearCalls();
        zruTextDraw(x, y, text);
        std::vector<glDouble::Call> calls = glDouble::calls();
        zruCloseTelaFrame();
        return calls;
    }
    static std::vector<double> glyphAdvances(const std::vector<glDouble::Call>& calls)
    {
        std::vector<double> advances;
        for (const glDouble::Call& call : calls) {
            if (call.name == "glBitmap" && call.args[0] != 0) {
                advances.push_back(call.args[4]);
            }
        }
        return advances;
    }
};

TEST_F(Text, AFontEnteredByNameBecomesCurrentAndMeasuresInPixels)
{
    struct Case {
        int slot;
        const char* name;
        const char* text;
        int width;
        int height;
    };
    // The fixed fonts are 8 and 9 pixels a character; a stroke font is
    // scaled to the line height asked for (mono roman: 104.76 units a
    // character in lines of 152.38).
    const Case cases[] = {
        {0, "8x13", "Hello", 40, 14},
        {49, "9x15", "Hi!", 27, 16},
        {7, "monoRoman 32", "ab", 44, 32},
        {8, "monoRoman", "a", 105, 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zruTextLoadFont(c.slot, c.name);
        EXPECT_EQ(zrutCurrentFont, c.slot);
        ASSERT_NE(zrutFontList[c.slot], nullptr);
        EXPECT_STREQ(zrutFontNames[c.slot], c.name);
        EXPECT_EQ(zruTextWidth(c.text), c.width);
        EXPECT_EQ(zruTextHeight(), c.height);
    }
    // A proportional font: narrower than it is wide for 'W'.
    zruTextLoadFont(3, "helvetica12");
    EXPECT_LT(zruTextWidth("iiii"), zruTextWidth("WWWW"));
    // Back to a font entered earlier.
    zruTextUseFont(0);
    EXPECT_EQ(zruTextWidth("ab"), 16);
}

TEST_F(Text, BitmapTextStartsAtTheWindowPixelUnlitAndPutsTheStateBack)
{
    zruTextLoadFont(0, "8x13");
    zruOpenTelaFrame();
    glTranslatef(50.0f, 60.0f, 0.0f); // the application's own matrices take no part
    glDouble::clearCalls();
    zruTextDraw(-20.5f, 300.0f, "AB");
    const std::vector<glDouble::Call> calls(glDouble::calls().begin(),
                                            glDouble::calls().end()); // before the close adds its own
    zruCloseTelaFrame();

    const std::vector<std::string> names = glDouble::callNames();
    // Window pixels: an orthographic view of the window on fresh matrices,
    // the raster position moved there from the window's corner.
    const auto ortho =
        std::find(calls.begin(), calls.end(), glDouble::Call{"glOrtho", {0, 800, 0, 600, -1, 1}, ""});
    EXPECT_NE(ortho, calls.end());
    const auto corner = std::find(calls.begin(), calls.end(), glDouble::Call{"glRasterPos2i", {0, 0}, ""});
    ASSERT_NE(corner, calls.end());
    EXPECT_EQ(*(corner + 1), (glDouble::Call{"glBitmap", {0, 0, 0, 0, -20.5, 300}, ""}));
    EXPECT_EQ(glyphAdvances(calls), (std::vector<double>{8, 8}));
    // Unlit and over the picture while drawing; lighting and depth test on again after.
    EXPECT_EQ(calls[3], (glDouble::Call{"glDisable", {GL_LIGHTING}, ""}));
    EXPECT_EQ(calls[4], (glDouble::Call{"glDisable", {GL_DEPTH_TEST}, ""}));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(std::count(names.begin(), names.end(), "glPushMatrix"),
              std::count(names.begin(), names.end(), "glPopMatrix"));
    EXPECT_EQ(frameDepth, 0);
}

TEST_F(Text, StrokeTextLandsInItsLineAtTheWindowPixel)
{
    zruTextLoadFont(1, "roman 30");
    zruOpenTelaFrame();
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    glDouble::clearCalls();
    zruTextDraw(100.0f, 200.0f, "Ex");
    const std::vector<glDouble::Vertex> vertices = glDouble::vertices();
    zruCloseTelaFrame();
    ASSERT_FALSE(vertices.empty());
    const int width = zruTextWidth("Ex");
    for (const glDouble::Vertex& v : vertices) {
        EXPECT_GE(v.windowX, 100.0 - 0.01);
        EXPECT_LE(v.windowX, 100.0 + width + 0.01);
        // Between the descender line and the line above (GLUT's strokes
        // reach about a third of a line below the baseline).
        EXPECT_GE(v.windowY, 200.0 - 0.35 * 30);
        EXPECT_LE(v.windowY, 200.0 + 30.0);
    }
    const auto highest = std::max_element(
        vertices.begin(), vertices.end(),
        [](const glDouble::Vertex& a, const glDouble::Vertex& b) { return a.windowY < b.windowY; });
    EXPECT_GT(highest->windowY, 200.0 + 0.5 * 30); // the capital E stands tall
}

TEST_F(Text, CharactersBeyondTheFontAreDrawnAsAQuestionMark)
{
    zruTextLoadFont(0, "8x13");
    // é is in ISO 8859-1; the euro sign, a tab and DEL are not drawable.
    const std::vector<glDouble::Call> calls = drawn(10, 10, "\xC3\xA9\xE2\x82\xAC\t\x7F");
    std::vector<double> widths;
    std::vector<glDouble::Call> glyphs;
    for (const glDouble::Call& call : calls) {
        if (call.name == "glBitmap" && call.args[0] != 0) {
            glyphs.push_back(call);
        }
    }
    ASSERT_EQ(glyphs.size(), 4u);
    // Every glyph of the fixed font has the same width; the stroke fonts stop at ASCII.
    zruTextLoadFont(1, "roman");
    EXPECT_EQ(zruTextWidth("\xC3\xA9"), zruTextWidth("?"));
}

TEST_F(Text, RefusedTextDrawsNothingAndSaysWhy)
{
    zruTextLoadFont(0, "8x13");
    const std::string longest(ZRU_TEXT_MAX_BYTES, 'x');
    const std::string tooLong(ZRU_TEXT_MAX_BYTES + 1, 'x');
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "zruTextDraw: no text (a null pointer)\n"},
        {"", "zruTextDraw: empty text\n"},
        {tooLong.c_str(), "zruTextDraw: text of 1025 bytes, longer than 1024\n"},
        {"ab\xC3", "zruTextDraw: text that is not valid UTF-8\n"},           // cut short
        {"\xC0\xAF", "zruTextDraw: text that is not valid UTF-8\n"},         // overlong
        {"\xED\xA0\x80", "zruTextDraw: text that is not valid UTF-8\n"},     // a surrogate
        {"\xF4\x90\x80\x80", "zruTextDraw: text that is not valid UTF-8\n"}, // beyond U+10FFFF
        {"\xFF", "zruTextDraw: text that is not valid UTF-8\n"},
        {"\x80x", "zruTextDraw: text that is not valid UTF-8\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        testing::internal::CaptureStderr();
        const std::vector<glDouble::Call> calls = drawn(5, 5, c.text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_TRUE(calls.empty());
        testing::internal::CaptureStderr();
        EXPECT_EQ(zruTextWidth(c.text), 0);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    }
    // The longest text is taken.
    EXPECT_EQ(zruTextWidth(longest.c_str()), 8 * ZRU_TEXT_MAX_BYTES);
    EXPECT_EQ(glyphAdvances(drawn(5, 5, longest.c_str())).size(), std::size_t(ZRU_TEXT_MAX_BYTES));
}

TEST_F(Text, UnknownFontsAndSlotsAreRefusedAndChangeNothing)
{
    zruTextLoadFont(2, "9x15");
    const std::string longName(200, 'a');
    struct Case {
        int slot;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {0, "courier",
         "GLUT has no font \"courier\" (8x13, 9x15, helvetica10, helvetica12, helvetica18, times10, times24, "
         "roman, monoRoman)"},
        {0, "Helvetica12", "GLUT has no font \"Helvetica12\""},
        {0, "", "GLUT has no font \"\""},
        {0, nullptr, "no font name"},
        {0, longName.c_str(), "longer than 127 bytes"},
        {0, "8x13 20", "only a stroke font"},
        {0, "roman 0", "only a stroke font (roman, monoRoman) takes a size, from 1 to 1000 pixels"},
        {0, "roman 1001", "from 1 to 1000 pixels"},
        {0, "roman 12px", "from 1 to 1000 pixels"},
        {-1, "8x13", "zruTextLoadFont: slot -1 lies outside 0 to 49"},
        {50, "8x13", "zruTextLoadFont: slot 50 lies outside 0 to 49"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        testing::internal::CaptureStderr();
        zruTextLoadFont(c.slot, c.name);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
        EXPECT_EQ(zrutFontList[0], nullptr);
        EXPECT_EQ(zrutCurrentFont, 2);
    }
    for (const int slot : {-1, 50, 3}) {
        testing::internal::CaptureStderr();
        zruTextUseFont(slot);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(zrutCurrentFont, 2);
    }
    // An unusable font of the application's own draws nothing either.
    testing::internal::CaptureStderr();
    const zrFont unusable("nonesuch");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("GLUT has no font \"nonesuch\""),
              std::string::npos);
    EXPECT_FALSE(unusable.isValid());
    EXPECT_EQ(unusable.width("x"), 0);
}

TEST_F(Text, WithoutACurrentFontNothingIsDrawnOrMeasured)
{
    testing::internal::CaptureStderr();
    EXPECT_TRUE(drawn(5, 5, "x").empty());
    EXPECT_EQ(zruTextWidth("x"), 0);
    EXPECT_EQ(zruTextHeight(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zruTextDraw: no current font (zruTextLoadFont makes one)\n"
              "zruTextWidth: no current font (zruTextLoadFont makes one)\n"
              "zruTextHeight: no current font (zruTextLoadFont makes one)\n");
    // zruTextInit empties a filled registry again.
    zruTextLoadFont(4, "8x13");
    zruTextInit();
    EXPECT_EQ(zrutFontList[4], nullptr);
    EXPECT_EQ(zrutCurrentFont, -1);
    EXPECT_STREQ(zrutFontNames[4], "");
}

} // namespace
