// SPDX-License-Identifier: Zlib
// A test-only application: the petal scene held still at one angle, so that
// the same picture can be rendered on every platform and compared pixel by
// pixel. It freezes time through the framework's own settings: with a time
// step of INT_MAX milliseconds every clock reading is 0 (for the first 24.8
// days), and the epoch is set so that the scene is drawn at frozenAngle.
#include "petalDemo.h"

#include <climits>

namespace {

// Degrees; the scene turns 0.0025 degree per clock tick.
constexpr float frozenAngle = 40.0f;

class frozenPetals : public petalDemo {
public:
    frozenPetals()
    {
        zruTimeStep = INT_MAX;
        epoch = -frozenAngle / 0.0025f;
    }
};

} // namespace

zrApp* makeApp(void)
{
    return new frozenPetals();
}

const char my_type[4] = "App";
