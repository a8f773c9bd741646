// SPDX-License-Identifier: Zlib
// Prints petalDemo's whole call stream against the recording GL/GLUT double,
// one call a line with its arguments: the set-up up to the main loop, then
// frames at fixed clock readings with a key, a special key, a click and a
// drag between them. Two builds that print the same lines make the same
// calls with the same arguments. Uses only the kit's oldest functions, so
// that it builds against earlier trees too.
#include <zru/testing.h>

#include <cstdio>

namespace {

void print(const char* phase)
{
    for (const zru::kit::Call& call : zru::kit::calls()) {
        std::printf("%s %s(", phase, call.name.c_str());
        for (double arg : call.args) {
            std::printf(" %.9g", arg);
        }
        std::printf(" )%s%s\n", call.text.empty() ? "" : " ", call.text.c_str());
    }
    zru::kit::clearCalls();
}

} // namespace

int main()
{
    zru::kit::setClock(0);
    zru::kit::start(1024, 768);
    print("setup");
    for (int i = 0; i < 5; ++i) {
        zru::kit::setClock(1000 + 16 * i);
        zru::kit::frame();
        print("frame");
    }
    zru::kit::key('a');
    zru::kit::specialKey(GLUT_KEY_LEFT);
    zru::kit::mouseDown(100, 100);
    zru::kit::drag(120, 130);
    zru::kit::mouseUp(120, 130);
    zru::kit::moveTo(10, 10);
    print("input");
    zru::kit::setClock(5000);
    zru::kit::frames(2);
    print("frame");
    return 0;
}
