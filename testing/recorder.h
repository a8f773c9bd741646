// SPDX-License-Identifier: Zlib
// The kit's internals shared by its two variants: the call log, the window
// as the window system has it, and the hooks each variant's GL side supplies.
#ifndef ZRU_TESTING_RECORDER_H
#define ZRU_TESTING_RECORDER_H

#include "zru/testing.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace zru {
namespace kit {
namespace detail {

void record(const char* name, std::vector<double> args = {}, std::string text = {});

// Appends count elements of values (nothing for a null pointer).
template <class T>
void append(std::vector<double>& args, const T* values, long count)
{
    for (long i = 0; values != nullptr && i < count; ++i) {
        args.push_back(static_cast<double>(values[i]));
    }
}

// How many values the vector forms of glLight, glMaterial, glFog, glTexEnv,
// glTexParameter, glTexGen and glLightModel read for pname.
int valueCount(GLenum pname);

// What the generated GL functions of the calls variant report besides the
// call: a vertex (w = 1 unless given), the current colour in [0, 1], a rectangle.
void vertex(double x, double y, double z = 0.0, double w = 1.0);
void color(double red, double green, double blue, double alpha = 1.0);
void rect(double x1, double y1, double x2, double y2);

// The GL side of each variant.
void glReset();                           // forget GL state (calls variant) or the context (pixels)
void beginSession(int width, int height); // start() before zruOpen: a screen and its full-screen window
WindowManager windowManager();            // the rule setWindowManager gave
void keepStarted(zrApp* app);             // start() after makeApp
void glCallsCleared();                    // the call log was emptied
void glStart(int width, int height);      // the window's buffer appears
void glResize(int width, int height);     // the window's buffer changes size
Rgba glReadPixel(int x, int y);           // inside the window, checked by the caller
const char* glVariantName();

} // namespace detail
} // namespace kit
} // namespace zru

#endif // ZRU_TESTING_RECORDER_H
