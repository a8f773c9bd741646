// SPDX-License-Identifier: Zlib
// A value-parameterised test of an application built with zru_add_app_test,
// whose parameter GoogleTest cannot print: CTest must name its cases by
// their index, not by the parameter's bytes.
#include <zru/testing.h>

namespace kit = zru::kit;

struct ScreenSize {
    int width, height;
};

class KitParameterised : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(KitParameterised, StartsOnAScreenOfTheSizeAsked)
{
    kit::start(GetParam().width, GetParam().height);
    EXPECT_EQ(kit::windowWidth(), GetParam().width);
    EXPECT_EQ(kit::windowHeight(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Screens, KitParameterised,
                         ::testing::Values(ScreenSize{800, 600}, ScreenSize{320, 200}));
