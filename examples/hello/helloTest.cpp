// SPDX-License-Identifier: Zlib
// hello's tests by calls: where the square lands, its colour, and Esc.
#include <zru/testing.h>

#include <cmath>

namespace kit = zru::kit;

TEST(Hello, TheSquaresCornersLandTwentyPixelsAroundThePointer)
{
    kit::start(800, 600);
    kit::moveTo(300, 200); // window pixels, from the lower left
    kit::clearCalls();
    kit::display();

    const std::vector<kit::Vertex> corners = kit::vertices();
    ASSERT_EQ(corners.size(), 4u);
    for (const kit::Vertex& corner : corners) {
        EXPECT_NEAR(std::fabs(corner.windowX - 300.0), 20.0, 1e-3);
        EXPECT_NEAR(std::fabs(corner.windowY - 200.0), 20.0, 1e-3);
    }
}

TEST(Hello, TheColourFollowsTheClock)
{
    kit::start(800, 600);
    const double expected[][4] = {{1.0, 0.3, 0.3, 1.0}, {0.3, 1.0, 1.0, 1.0}}; // at 0 s and 5 s
    for (int i : {0, 1}) {
        kit::setClock(i * 5000);
        kit::clearCalls();
        kit::display();
        ASSERT_FALSE(kit::vertices().empty());
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(kit::vertices()[0].color[channel], expected[i][channel], 1e-6);
        }
    }
}

TEST(Hello, EscEndsTheProgramWithStatusZero)
{
    EXPECT_EXIT(
        {
            kit::start();
            kit::key(27);
            kit::frames(10);
        },
        ::testing::ExitedWithCode(0), "");
}
