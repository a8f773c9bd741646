// SPDX-License-Identifier: Zlib
// Starting the program as the launcher does; apart from the rest of the kit
// so that a test program without an application module still links.
#include "recorder.h"

namespace zru {
namespace kit {

zrApp& start(int width, int height)
{
    reset();
    detail::beginSession(width, height);
    zruOpen();
    zrApp* app = makeApp();
    if (app == nullptr) {
        throw std::runtime_error("zru::kit::start: makeApp returned no application");
    }
    detail::keepStarted(app);
    app->selfStart(); // the double's main loop delivers the first reshape and returns
    return *app;
}

} // namespace kit
} // namespace zru
