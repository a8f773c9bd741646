// SPDX-License-Identifier: Zlib
// The return to the start-up state: after a whole session (open, start, draw,
// resize, F1, Esc, grab buffers, fonts) every variable is back where the
// process started it, and nothing left over changes what comes next.
#include "stateTable.h"
#include "testSupport.h"

#include <GL/freeglut_ext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// One variable as "name=value" lines: numbers as they are, pointers as null
// or set, text as text, arrays element by element.
class StateLines {
public:
    std::vector<std::string> lines;

    template <class T>
    void add(const char* name, const T& value)
    {
        std::ostringstream line;
        line << name << "=";
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
            line << (value != nullptr ? "set" : "null");
        } else if constexpr (std::is_same_v<T, unsigned char>) {
            line << static_cast<int>(value);
        } else {
            line << value;
        }
        lines.push_back(line.str());
    }
    template <std::size_t N>
    void add(const char* name, const char (&text)[N])
    {
        lines.push_back(std::string(name) + "=" + text);
    }
    template <class T, std::size_t N>
    void add(const char* name, const T (&values)[N])
    {
        for (const T& value : values) {
            add(name, value);
        }
    }
};

// zruOpen's diagnostic block, as the table names it: any block will do here,
// since a pointer is described only as null or set.
char* newDiagnosticBlock()
{
    static char block[64];
    return block;
}

using zru::table::keep;

// What the table says the variables hold at process start, and after zruOpen.
#define ZRU_DESCRIBE_START(name, start, open)                                                                \
    {                                                                                                        \
        decltype(name) value = {start};                                                                      \
        expected.add(#name, value);                                                                          \
    }
#define ZRU_DESCRIBE_OPEN(name, start, open)                                                                 \
    {                                                                                                        \
        decltype(name) value = {start};                                                                      \
        zru::table::assign(value, open);                                                                     \
        expected.add(#name, value);                                                                          \
    }
#define ZRU_DESCRIBE_NOW(name, start, open) now.add(#name, name);

std::vector<std::string> tableAtStart()
{
    StateLines expected;
    ZRU_SETTINGS(ZRU_DESCRIBE_START)
    ZRU_INTERNAL_STATE(ZRU_DESCRIBE_START)
    return expected.lines;
}

std::vector<std::string> tableAfterOpen()
{
    StateLines expected;
    ZRU_SETTINGS(ZRU_DESCRIBE_OPEN)
    ZRU_INTERNAL_STATE(ZRU_DESCRIBE_OPEN)
    return expected.lines;
}

// Every framework variable as it is now: the table's rows and the font
// registry, which zruTextInit owns.
std::vector<std::string> describeState()
{
    StateLines now;
    ZRU_SETTINGS(ZRU_DESCRIBE_NOW)
    ZRU_INTERNAL_STATE(ZRU_DESCRIBE_NOW)
    now.add("zrutFontList", zrutFontList);
    for (const char* name : zrutFontNames) {
        now.add("zrutFontNames", name);
    }
    now.add("zrutCurrentFont", zrutCurrentFont);
    return now.lines;
}

// The table's rows alone, as they are now.
std::vector<std::string> describeTableRows()
{
    StateLines now;
    ZRU_SETTINGS(ZRU_DESCRIBE_NOW)
    ZRU_INTERNAL_STATE(ZRU_DESCRIBE_NOW)
    return now.lines;
}

// The look-at of one top-level frame at the current window size.
std::vector<double> frameEye()
{
    glDouble::clearCalls();
    zruOpenTelaFrame();
    zruCloseTelaFrame();
    const auto lookAts = glDouble::callsNamed("gluLookAt");
    return lookAts.size() == 1 ? lookAts[0].args : std::vector<double>{};
}

// Expects equal descriptions; the lines that differ also go to the error
// stream, where a death test's parent shows them.
void expectSameState(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    EXPECT_EQ(actual, expected);
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        if (actual[i] != expected[i]) {
            std::fprintf(stderr, "%s, expected %s\n", actual[i].c_str(), expected[i].c_str());
        }
    }
}

} // namespace

TEST(Reset, EveryVariableStartsAndOpensAtItsValueInTheTable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A new process: the definitions give the start values.
            expectSameState(describeTableRows(), tableAtStart());
            zruOpen();
            expectSameState(describeTableRows(), tableAfterOpen());
            std::exit(::testing::Test::HasFailure() ? 1 : 3);
        },
        ::testing::ExitedWithCode(3), "");
    GTEST_FLAG_SET(death_test_style, "fast");
}

TEST(Reset, AWholeSessionLeavesEveryVariableAsTheProcessStartedIt)
{
    // Not expectInFreshProcess: a wind-down left running would end the child
    // with status 0, which must not pass for success here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            glDouble::reset();
            const std::vector<std::string> atStart = describeState();
            const std::vector<double> initialEye = frameEye(); // the view before any size is seen

            zruOpen();
            RecordingApp app;
            app.selfStart();
            glDouble::callbacks().reshape(800, 600);
            glDouble::callbacks().mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 5, 5);
            glDouble::callbacks().display();
            glDouble::setGet(GLUT_WINDOW_BORDER_WIDTH, 4);
            glDouble::callbacks().special(GLUT_KEY_F1, 0, 0); // a window
            glDouble::callbacks().special(GLUT_KEY_F1, 0, 0); // full screen, the frame's extents noted
            glDouble::callbacks().keyboard(27, 0, 0);         // the wind-down starts: five idle passes to go
            for (int pass = 0; pass < 4; ++pass) {
                glDouble::callbacks().idle();
            }
            zruScreenGrabBuffer = static_cast<unsigned char*>(std::malloc(16));
            zruScreenGrabFlipper = static_cast<unsigned char*>(std::malloc(16));
            static int font;
            zrutFontList[3] = reinterpret_cast<zrFont*>(&font);
            std::strcpy(zrutFontNames[3], "serif");
            zrutCurrentFont = 3;
            zruTimeStep = 7;
            zruOpenTelaFrame(); // left open

            zruResetToStartUp();
            EXPECT_EQ(describeState(), atStart);
            // The cached view is the initial one again, not the 800 x 600 one.
            EXPECT_EQ(frameEye(), initialEye);
            // No wind-down is pending: this pass would have been its fifth.
            winddown_cb();
            std::exit(::testing::Test::HasFailure() ? 1 : 3);
        },
        ::testing::ExitedWithCode(3), "");
    GTEST_FLAG_SET(death_test_style, "fast");
}
