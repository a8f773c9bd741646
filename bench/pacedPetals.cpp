// SPDX-License-Identifier: Zlib
// petalDemo paced at 30 frames a second through zruFrameRate, for the
// pacing benchmark (bench/pacing.sh); otherwise the demo as it is.
#include "petalDemo.h"

namespace {

class pacedPetals final : public petalDemo {
public:
    pacedPetals() { zruFrameRate = 30; }
};

} // namespace

zrApp* makeApp(void)
{
    return new pacedPetals();
}

const char my_type[4] = "App";
