// SPDX-License-Identifier: Zlib
// A test-only module without my_type: linking it must fail.
#include "zru.h"

zrApp* makeApp(void)
{
    return new zrApp();
}
