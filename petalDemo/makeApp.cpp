// SPDX-License-Identifier: Zlib
// The petal demo's module: the two names every application module publishes.
#include "petalDemo.h"

zrApp* makeApp(void)
{
    return new petalDemo();
}

const char my_type[4] = "App";
