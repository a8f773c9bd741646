// SPDX-License-Identifier: Zlib
// Opening and closing the framework, diagnostics, the clock and the font registry.
#include "testSupport.h"

#include <climits>
#include <string>

using glDouble::Call;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The checks before zruOpen rely on no earlier write to these globals, which is why they run
// through expectInFreshProcess; afterwards zruOpen must have replaced the debug level, clear flag,
// resource location and field of view with its own defaults.
TEST(Open, SettingsStartAtTheirInitialValuesAndOpenGivesTheDefaults)
{
    expectInFreshProcess([] {
        EXPECT_EQ(zruDisplayMode, GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        EXPECT_EQ(zruDebugLevel, 0);
        EXPECT_EQ(zruDebugStr, nullptr);
        EXPECT_FALSE(zruWindowClear);
        EXPECT_EQ(zruScreenFov, 0.0f);
        EXPECT_EQ(zruTimeStep, 1);
        EXPECT_EQ(zruVideoProxyCount, 0);
        EXPECT_STREQ(zruResourceLocation, "");
        EXPECT_EQ(aafullScreen, 1);
        EXPECT_EQ(aaGrabCount, 0);

        zruOpen();
        EXPECT_EQ(zruDebugLevel, 3);
        EXPECT_NE(zruDebugStr, nullptr);
        EXPECT_TRUE(zruWindowClear);
        EXPECT_STREQ(zruResourceLocation, "C:/zrWindow/");
        EXPECT_EQ(zruScreenNear, 1.5f);
        EXPECT_EQ(zruScreenFar, 20.0f);
        EXPECT_EQ(zruScreenFov, 60.0f);
        EXPECT_TRUE(zruScreenGrabFlip);
        EXPECT_EQ(zruScreenGrabBuffer, nullptr);
        EXPECT_EQ(zruScreenGrabFlipper, nullptr);
        EXPECT_FALSE(zruVideoOpened);
        EXPECT_FALSE(zruVideoMirrorImage);
        EXPECT_FALSE(zruVideoProxyRepeating);
        EXPECT_EQ(zruTesselator, nullptr);
        EXPECT_EQ(zruWindowBgColor[0], 0.0f);
        EXPECT_EQ(zruWindowBgColor[1], 0.0f);
        EXPECT_EQ(zruWindowBgColor[2], 0.0f);
        EXPECT_EQ(frameDepth, 0);
    });
}

TEST(Open, InitialisesGlutAndTheFixedGlStateInOrder)
{
    glDouble::reset();
    // The display mode is read only when opening, so it must be set before zruOpen to reach
    // glutInitDisplayMode.
    zruDisplayMode = GLUT_SINGLE | GLUT_STENCIL; // may be changed before opening
    zruTimeStep = 7;                             // left alone by opening
    zruOpen();

    // The order is fixed: GLUT is initialised and the full-screen window created before any GL
    // state is enabled, and blending is enabled before its function is set; a reordering fails the
    // whole-vector comparison below.
    const std::vector<Call> expected = {
        {"glutInit", {1}, "zru"},
        {"glutInitDisplayMode", {double(GLUT_SINGLE | GLUT_STENCIL)}, ""},
        {"glutCreateWindow", {}, "zru"},
        {"glutFullScreen", {}, ""},
        {"glutReshapeFunc", {}, ""},
        {"glEnable", {GL_AUTO_NORMAL}, ""},
        {"glEnable", {GL_NORMALIZE}, ""},
        {"glEnable", {GL_BLEND}, ""},
        {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, ""},
    };
    EXPECT_EQ(glDouble::calls(), expected);
    EXPECT_EQ(zruTimeStep, 7);

    // These globals are shared by every test in the process, so the defaults are put back for the
    // tests that follow.
    zruDisplayMode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH;
    zruTimeStep = 1;
}

TEST(Open, StartUpReshapeOnlyStoresTheSize)
{
    openFramework();
    ASSERT_NE(glDouble::callbacks().reshape, nullptr);
    // The reshape callback installed at start-up only copies the size into the two globals and
    // makes no GL call at all.
    glDouble::callbacks().reshape(640, 480);
    EXPECT_EQ(zruWindowWidth, 640);
    EXPECT_EQ(zruWindowHeight, 480);
    EXPECT_TRUE(glDouble::calls().empty());
}

TEST(Open, EmptiesTheFontRegistryWithoutReleasingIt)
{
    openFramework();
    int notAFont = 0;
    for (int slot : {0, 7, 49}) {                                  // the first, one inside, the last
        zrutFontList[slot] = reinterpret_cast<zrFont*>(&notAFont); // would crash if released
        zrutFontNames[slot][0] = 'x';
    }
    zrutCurrentFont = 7;
    zruTextInited = false;

    // Because zruTextInited was cleared, zruTextInit runs its reset: every one of the 50 slots
    // ends null with an empty name, whatever was planted in slots 0, 7 and 49, and the current
    // font becomes -1.
    zruTextInit();
    for (int slot = 0; slot < 50; ++slot) {
        EXPECT_EQ(zrutFontList[slot], nullptr) << slot;
        EXPECT_EQ(zrutFontNames[slot][0], '\0') << slot;
    }
    EXPECT_EQ(zrutCurrentFont, -1);
    EXPECT_TRUE(zruTextInited);
}

TEST(Debug, WritesMessagesUpToTheDebugLevel)
{
    struct Case {
        short level;
        int debugLevel;
        const char* message;
        std::string written;
    };
    // A message is written only when its level is at most zruDebugLevel: 4 at 3 is silent, while
    // -5 at 3 is written and -5 at -6 is not; a null message prints a placeholder line.
    const Case cases[] = {
        {2, 3, "warning", "warning\n"},
        {3, 3, "at the level", "at the level\n"},
        {4, 3, "too verbose", ""},
        {0, 3, "level zero", "level zero\n"},
        {-5, 3, "negative", "negative\n"},
        {-5, -6, "below a negative level", ""},
        {2, 1, "quiet", ""},
        {2, 3, "100% %s %d %n", "100% %s %d %n\n"}, // never read as a format
        {2, 3, nullptr, "(null message)\n"},
    };
    for (const Case& c : cases) {
        zruDebugLevel = c.debugLevel;
        CaptureStderr();
        zruDebug(c.level, c.message);
        EXPECT_EQ(GetCapturedStderr(), c.written) << "level " << c.level << " at " << c.debugLevel;
    }
    // Back to the level zruOpen sets, for the tests that share this global.
    zruDebugLevel = 3;
}

TEST(Debug, LevelOneEndsTheProcessWithMinusOneWrittenOrNot)
{
    zruDebugLevel = 3;
    // Level 1 is still written when the debug level allows it, then the process ends with -1,
    // which the parent sees as status 255.
    EXPECT_EXIT(zruDebug(1, "fatal: out of luck"), testing::ExitedWithCode(255), "^fatal: out of luck\n$");
    zruDebugLevel = 0;
    // At level 0 the message is withheld, yet the process ends the same way.
    EXPECT_EXIT(zruDebug(1, "unseen"), testing::ExitedWithCode(255), "^$");
    zruDebugLevel = 3;
}

TEST(Clock, DividesElapsedMillisecondsByTheTimeStep)
{
    struct Case {
        int elapsed;
        int step;
        int ticks;
    };
    // Ticks are the elapsed milliseconds divided by the step with truncation toward zero, so 1239
    // / 10 gives 123 and 1234 / -10 gives -123.
    const Case cases[] = {
        {1234, 1, 1234},        {1234, 10, 123},       {1239, 10, 123},
        {1234, -10, -123},      {1234, 0, 1234}, // a step of 0 counts as 1
        {INT_MIN, -1, INT_MIN}, {INT_MAX, 1, INT_MAX}, {INT_MAX, INT_MAX, 1},
    };
    glDouble::reset();
    for (const Case& c : cases) {
        // The GLUT double answers the elapsed-time query with this value.
        glDouble::setGet(GLUT_ELAPSED_TIME, c.elapsed);
        zruTimeStep = c.step;
        EXPECT_EQ(zruCurrentTimeMillis(), c.ticks) << c.elapsed << " / " << c.step;
    }
    zruTimeStep = 1;
}

TEST(Close, ShrinksTheWindowAndEndsOnTheFifthIdlePass)
{
    openFramework();
    zruScreenGrabBuffer = static_cast<unsigned char*>(std::malloc(16));
    zruClose();
    EXPECT_EQ(zruWindowWidth, 100);
    EXPECT_EQ(zruWindowHeight, 100);
    // Closing leaves no grab buffer behind, so a later grab does not reuse it.
    EXPECT_EQ(zruScreenGrabBuffer, nullptr);
    ASSERT_EQ(glDouble::callsNamed("glutReshapeWindow").size(), 1u);
    EXPECT_EQ(glDouble::callsNamed("glutReshapeWindow")[0].args, (std::vector<double>{100, 100}));
    // After closing, the idle callback is winddown_cb, which counts passes instead of drawing.
    EXPECT_EQ(glDouble::callbacks().idle, &winddown_cb);

    // The first four idle passes return; the fifth ends the process with status 0, so "still
    // running" is never written and exit(1) is never reached.
    EXPECT_EXIT(
        {
            for (int pass = 0; pass < 4; ++pass) {
                glDouble::callbacks().idle();
            }
            std::fputs("counted four\n", stderr);
            glDouble::callbacks().idle();
            std::fputs("still running\n", stderr);
            std::exit(1);
        },
        testing::ExitedWithCode(0), "^counted four\n$");

    // Closing again during the wind-down starts the count afresh.
    EXPECT_EXIT(
        {
            for (int pass = 0; pass < 3; ++pass) {
                // Three passes are counted, then a second zruClose restarts the count, so four
                // more return and the fifth after it ends the process, the eighth pass overall.
                glDouble::callbacks().idle();
            }
            zruClose();
            for (int pass = 0; pass < 4; ++pass) {
                glDouble::callbacks().idle();
            }
            std::fputs("counted seven\n", stderr);
            glDouble::callbacks().idle();
            std::exit(1);
        },
        testing::ExitedWithCode(0), "^counted seven\n$");
}

TEST(Close, WindDownDoesNothingBeforeClose)
{
    // Without a zruClose the count never starts, so ten passes of winddown_cb must return and
    // leave the process running.
    expectInFreshProcess([] {
        for (int pass = 0; pass < 10; ++pass) {
            winddown_cb();
        }
    });
}
