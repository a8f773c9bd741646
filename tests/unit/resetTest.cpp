// SPDX-License-Identifier: Zlib
// The return to the start-up state: after a whole session (open, start, draw,
// resize, F1, Esc, grab buffers, fonts) every variable is back where the
// process started it, and nothing left over changes what comes next.
#include "testSupport.h"

#include <GL/freeglut_ext.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every framework variable as "name=value" lines; pointers as null or set.
std::vector<std::string> describeState()
{
    std::vector<std::string> lines;
    auto add = [&lines](const char* name, const auto& value) {
        std::ostringstream line;
        line << name << "=" << value;
        lines.push_back(line.str());
    };
    auto addPointer = [&add](const char* name, const void* pointer) {
        add(name, pointer != nullptr ? "set" : "null");
    };
    add("zruDisplayMode", zruDisplayMode);
    add("zruResourceLocation", zruResourceLocation);
    add("zruWindowWidth", zruWindowWidth);
    add("zruWindowHeight", zruWindowHeight);
    add("zruWindowClear", zruWindowClear);
    for (float channel : zruWindowBgColor) {
        add("zruWindowBgColor", channel);
    }
    add("zruDebugLevel", zruDebugLevel);
    addPointer("zruDebugStr", zruDebugStr);
    add("zruScreenNear", zruScreenNear);
    add("zruScreenFar", zruScreenFar);
    add("zruScreenFov", zruScreenFov);
    add("zruScreenGrabQuality", zruScreenGrabQuality);
    add("zruScreenGrabFormat", zruScreenGrabFormat);
    add("zruScreenGrabX", zruScreenGrabX);
    add("zruScreenGrabY", zruScreenGrabY);
    add("zruScreenGrabWidth", zruScreenGrabWidth);
    add("zruScreenGrabHeight", zruScreenGrabHeight);
    add("zruScreenGrabFlip", zruScreenGrabFlip);
    addPointer("zruScreenGrabBuffer", zruScreenGrabBuffer);
    addPointer("zruScreenGrabFlipper", zruScreenGrabFlipper);
    add("zruTimeStep", zruTimeStep);
    add("zruVideoOpened", zruVideoOpened);
    add("zruVideoMirrorImage", zruVideoMirrorImage);
    add("zruVideoWidth", zruVideoWidth);
    add("zruVideoHeight", zruVideoHeight);
    add("zruVideoArrayWidth", zruVideoArrayWidth);
    add("zruVideoArrayHeight", zruVideoArrayHeight);
    add("zruVideoFPS", zruVideoFPS);
    add("zruVideoProxyCount", zruVideoProxyCount);
    add("zruVideoProxyRepeating", zruVideoProxyRepeating);
    add("zruVideoProxyRawWidth", zruVideoProxyRawWidth);
    add("zruVideoProxyRawHeight", zruVideoProxyRawHeight);
    addPointer("zruTesselator", zruTesselator);
    add("zruTextInited", zruTextInited);
    add("frameDepth", frameDepth);
    for (int slot = 0; slot < 50; ++slot) {
        addPointer("zrutFontList", zrutFontList[slot]);
        add("zrutFontNames", zrutFontNames[slot]);
    }
    add("zrutCurrentFont", zrutCurrentFont);
    for (const zrApp* app : apps) {
        addPointer("apps", app);
    }
    add("aafullScreen", aafullScreen);
    add("aahaveShrunk", aahaveShrunk);
    add("aaWinX", aaWinX);
    add("aaWinY", aaWinY);
    add("aaWinW", aaWinW);
    add("aaWinH", aaWinH);
    add("aaFrameLeft", aaFrameLeft);
    add("aaFrameTop", aaFrameTop);
    add("aafullWidth", aafullWidth);
    add("aafullHeight", aafullHeight);
    add("aaLastMouseButton", aaLastMouseButton);
    add("aaGrabCount", aaGrabCount);
    add("aaValidWindowSize", static_cast<int>(aaValidWindowSize));
    return lines;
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

} // namespace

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
