// SPDX-License-Identifier: Zlib
// The kit by calls on a paced application: a held key, modifiers, frames on
// the kit's clock, and the text it writes.
#include "moverApp.h"

#include <zru/testing.h>

#include <algorithm>

namespace kit = zru::kit;

namespace {

// Starts the mover and runs its first paced frame at 1 s on the clock.
moverApp& started()
{
    kit::start(800, 600);
    kit::setClock(1000);
    kit::idle(); // the first idle pass hands the frames to the timer
    kit::advanceClock(0);
    return kit::app<moverApp>();
}

TEST(Mover, AHeldKeyMovesTheSquareUntilItGoesUp)
{
    moverApp& app = started();
    kit::specialKey(GLUT_KEY_RIGHT);
    kit::advanceClock(500);
    EXPECT_FLOAT_EQ(app.x, 100.0f + moverApp::speed * 0.5f);
    kit::specialKeyUp(GLUT_KEY_RIGHT);
    kit::advanceClock(500);
    EXPECT_FLOAT_EQ(app.x, 100.0f + moverApp::speed * 0.5f); // still since the key went up
    EXPECT_FLOAT_EQ(app.y, 100.0f);
}

TEST(Mover, ShiftAtTheKeyDoublesTheSpeed)
{
    moverApp& app = started();
    kit::setModifiers(GLUT_ACTIVE_SHIFT);
    kit::specialKey(GLUT_KEY_UP);
    kit::setModifiers(0);
    kit::advanceClock(250);
    EXPECT_NEAR(app.y, 100.0f + 2 * moverApp::speed * 0.25f, 2 * moverApp::speed / moverApp::frameRate);
    kit::specialKeyUp(GLUT_KEY_UP);
}

TEST(Mover, FramesComeAtTheChosenRateOnTheKitsClock)
{
    moverApp& app = started();
    const int before = app.frames;
    kit::advanceClock(2000);
    EXPECT_EQ(app.frames - before, 2 * moverApp::frameRate);
    // Between frames the program waits on one timer; nothing runs on idle.
    EXPECT_EQ(kit::callbacks().idle, nullptr);
    EXPECT_EQ(kit::pendingTimers(), 1);
}

TEST(Mover, ThePositionIsWrittenAboveTheSquare)
{
    moverApp& app = started();
    kit::clearCalls();
    kit::display();
    // The label starts above the square: a move of the raster position to
    // it, then one bitmap per character of "100, 100".
    const auto bitmaps = kit::callsNamed("glBitmap");
    ASSERT_EQ(bitmaps.size(), 1u + 8u);
    EXPECT_EQ(bitmaps[0].args, (std::vector<double>{0, 0, 0, 0, app.x, app.y + moverApp::size + 4}));
    EXPECT_EQ(zruTextWidth("100, 100"), 8 * 8);
}

} // namespace
