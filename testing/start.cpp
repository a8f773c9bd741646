// SPDX-License-Identifier: Zlib
// Starting the program as the launcher does; apart from the rest of the kit
// so that a test program without an application module still links.
#include "recorder.h"

#include <utility>

namespace zru {
namespace kit {

zrApp& start(int width, int height)
{
    WindowManager rule = detail::windowManager(); // the one rule a start keeps
    reset();
    setWindowManager(std::move(rule));
    detail::beginSession(width, height);
    zruOpen();
    zrApp* app = makeApp();
    if (app == nullptr) {
        detail::misuse("zru::kit::start: makeApp returned no application");
        static zrApp unstarted; // nothing is bound to the window: the test's passes do nothing
        return unstarted;
    }
    detail::keepStarted(app);
    app->selfStart(); // the double's main loop delivers the first reshape and returns
    return *app;
}

} // namespace kit
} // namespace zru
