// SPDX-License-Identifier: Zlib
// hello's tests by pixels: the real GL draws offscreen, the test reads back.
#include <zru/testing.h>

namespace kit = zru::kit;

TEST(HelloPixels, TheSquareCoversTheFortyPixelsAroundThePointer)
{
    kit::start(800, 600);
    kit::setClock(0);
    kit::moveTo(300, 200);
    kit::display();

    const kit::Rgba square = kit::toRgba(1.0f, 0.3f, 0.3f);
    const kit::Rgba background = kit::toRgba(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(kit::near(kit::pixel(300, 200), square));
    for (int edge : {280, 319}) { // the first and last columns and rows inside
        EXPECT_TRUE(kit::near(kit::pixel(edge, 200), square)) << edge;
        EXPECT_TRUE(kit::near(kit::pixel(300, edge - 100), square)) << edge - 100;
    }
    for (int edge : {279, 320}) { // just outside
        EXPECT_EQ(kit::pixel(edge, 200), background) << edge;
        EXPECT_EQ(kit::pixel(300, edge - 100), background) << edge - 100;
    }
}

TEST(HelloPixels, TheColourFollowsTheClock)
{
    kit::start(800, 600);
    kit::setClock(5000);
    kit::display();
    EXPECT_TRUE(kit::near(kit::pixel(100, 100), kit::toRgba(0.3f, 1.0f, 1.0f)));
}

TEST(HelloPixels, EscEndsTheProgramWithStatusZero)
{
    EXPECT_EXIT(
        {
            kit::start();
            kit::key(27);
            kit::frames(10);
        },
        ::testing::ExitedWithCode(0), "");
}
