// SPDX-License-Identifier: Zlib
// The framework's variables, defined at their start values from the one
// table in stateTable.h.
#include "stateTable.h"
#include "zruInternal.h"

#include <GL/glut.h>

ZRU_SETTINGS(ZRU_DEFINE_ROW)

namespace zru {
ZRU_INTERNAL_STATE(ZRU_DEFINE_ROW)
} // namespace zru
