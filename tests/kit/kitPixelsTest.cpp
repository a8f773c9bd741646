// SPDX-License-Identifier: Zlib
// The test kit by pixels: the real GL draws offscreen into a buffer of the
// window's size, and reads outside it are refused.
#include "probeApp.h"

#include <gtest/gtest-spi.h>
#include <zru/testing.h>

namespace kit = zru::kit;

TEST(KitPixels, TheRealGlDrawsIntoABufferOfTheWindowsSize)
{
    kit::start(320, 240);
    kit::display();
    EXPECT_EQ(kit::pixel(20, 40), (kit::Rgba{255, 0, 51, 255})); // inside the rectangle
    EXPECT_EQ(kit::pixel(105, 57), (kit::Rgba{0, 255, 0, 255})); // the point
    EXPECT_EQ(kit::pixel(319, 239), (kit::Rgba{0, 0, 0, 255}));  // the cleared background
    const std::vector<kit::Rgba> corner = kit::region(29, 59, 2, 2);
    EXPECT_EQ(corner,
              (std::vector<kit::Rgba>{{255, 0, 51, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}));
}

TEST(KitPixels, ReadsOutsideTheWindowAreRefused)
{
    kit::start(320, 240);
    kit::display();
    EXPECT_NONFATAL_FAILURE(kit::pixel(320, 0), "pixel(320, 0) lies outside the 320 x 240 window");
    EXPECT_NONFATAL_FAILURE(kit::pixel(0, -1), "outside the 320 x 240 window");
    EXPECT_NONFATAL_FAILURE(kit::region(318, 0, 4, 1),
                            "region(318, 0, 4, 1) reaches outside the 320 x 240 window");
}

TEST(KitPixels, TheBufferFollowsTheWindowsSize)
{
    kit::start(320, 240);
    kit::reshape(100, 50);
    kit::display();
    EXPECT_EQ(kit::pixel(99, 49), (kit::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(kit::pixel(20, 40), (kit::Rgba{255, 0, 51, 255}));
    EXPECT_NONFATAL_FAILURE(kit::pixel(100, 10), "outside the 100 x 50 window");
}

TEST(KitPixels, VerticesAreRefusedWithoutTheCallsVariant)
{
    kit::start(100, 100);
    kit::display();
    EXPECT_NONFATAL_FAILURE(kit::vertices(), "link zru::testing to check vertices");
}
