// SPDX-License-Identifier: Zlib
// Prints the colours a screenshot of the sketch pad must show, as 8-bit
// r g b: the paper's, and a stroke's after a number of presses of the
// colour key, which is what zruColorHsb makes of the stroke's hue (read
// through the recording GL double). Also the clearance: how far (pixels)
// from a stroke's path the paper must be untouched. For
// tests/e2e/sketchPadTest.py, which compares them with the real pixels.
//
//   sketchColours <presses>...
//
// Output lines: "paper r g b", "clearance c", "help x0 y0 x1 y1" (the box
// the help line may cover, window pixels from the lower left, ends
// excluded), then "stroke <presses> r g b" for each argument.
#include "sketchPad.h"

#include <zru/testing.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

int to8(float c)
{
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

} // namespace

int main(int argc, char** argv)
{
    std::cout << "paper " << to8(sketchPad::paper[0]) << " " << to8(sketchPad::paper[1]) << " "
              << to8(sketchPad::paper[2]) << "\n";
    // Half the stroke width, plus room for the rasteriser and the square
    // points at the joints.
    std::cout << "clearance " << sketchPad::strokeWidth / 2.0 * std::sqrt(2.0) + 4.0 << "\n";
    // The help line's font measures it; its descenders reach half a line
    // below the baseline at most.
    zru::kit::reset();
    zruOpen();
    zruTextLoadFont(0, sketchPad::helpFont);
    const double lineHeight = zruTextHeight();
    const double width = zruTextWidth(sketchPad::helpText);
    std::cout << "help " << sketchPad::helpX - 1.0 << " " << sketchPad::helpY - lineHeight / 2.0 - 1.0 << " "
              << sketchPad::helpX + width + 1.0 << " " << sketchPad::helpY + lineHeight + 1.0 << "\n";
    for (int i = 1; i < argc; ++i) {
        const int presses = std::atoi(argv[i]);
        float hue = 0.0f;
        for (int k = 0; k < presses; ++k) {
            hue += sketchPad::hueStep;
            if (hue >= 1.0f) {
                hue -= 1.0f;
            }
        }
        zru::kit::clearCalls();
        zruColorHsb(hue, sketchPad::saturation, sketchPad::brightness, 1.0f);
        const auto colours = zru::kit::callsNamed("glColor4f");
        if (colours.size() != 1) {
            std::cerr << "zruColorHsb set no colour for hue " << hue << "\n";
            return 2;
        }
        const auto& a = colours[0].args;
        std::cout << "stroke " << presses << " " << to8(static_cast<float>(a[0])) << " "
                  << to8(static_cast<float>(a[1])) << " " << to8(static_cast<float>(a[2])) << "\n";
    }
    return 0;
}
