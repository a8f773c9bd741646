// SPDX-License-Identifier: Zlib
// A test-only module whose tag is wrong ("Bad"), for showing that the export
// check rejects it.
#include "zru.h"

zrApp* makeApp(void)
{
    return new zrApp();
}

const char my_type[4] = "Bad";
