// SPDX-License-Identifier: Zlib
// The generic launcher: it knows no application, only the module's factory.
#include "zru.h"

int main()
{
    zruOpen();
    zrApp* a = makeApp();
    if (a == nullptr) {
        zruDebug(1, "zru: the application module's makeApp returned no application");
        return 1; // not reached: a level-1 diagnostic ends the process
    }
    a->selfStart(); // runs the GLUT main loop and never comes back
    return 0;
}
