// SPDX-License-Identifier: Zlib
// The kit by pixels on a frame of text: each line is drawn in its colour,
// unlit, from its start pixel, as wide and as high as its font measures it.
#include "frozenText.h"

#include <zru/testing.h>

#include <algorithm>
#include <vector>

namespace kit = zru::kit;

namespace {

TEST(TextPixels, EachLineLiesInItsMeasuredBoxInItsColour)
{
    kit::start(1024, 768);
    kit::display();
    for (const frozenText::line& line : frozenText::lines) {
        SCOPED_TRACE(line.font);
        const zrFont font(line.font);
        const int width = font.width(line.text);
        const int height = font.height();
        const kit::Rgba colour = kit::toRgba(line.colour[0], line.colour[1], line.colour[2]);
        // The box from half a line below the baseline to a line above it.
        const int left = static_cast<int>(line.x) < 0 ? 0 : static_cast<int>(line.x);
        const int bottom = static_cast<int>(line.y) - height / 2;
        const int right = static_cast<int>(line.x) + width;
        int lit = 0;
        int litLeft = right;
        int litRight = left;
        const std::vector<kit::Rgba> box = kit::region(left, bottom, right - left, height * 3 / 2);
        for (std::size_t i = 0; i < box.size(); ++i) {
            if (box[i] == kit::Rgba{0, 0, 0, 255}) {
                continue;
            }
            const int x = left + static_cast<int>(i % static_cast<std::size_t>(right - left));
            ++lit;
            litLeft = std::min(litLeft, x);
            litRight = std::max(litRight, x);
            // Bitmap glyphs are the colour itself; stroke lines too (no smoothing).
            EXPECT_TRUE(kit::near(box[i], colour)) << "at x " << x;
        }
        EXPECT_GT(lit, width / 2) << "too little ink";
        // The ink spans the measured width, to within a glyph's side bearing.
        if (line.x >= 0) { // a line cut off at the left edge starts wherever it is cut
            EXPECT_LE(litLeft - left, 4);
        }
        EXPECT_LE(right - 1 - litRight, 6);
        // Nothing of the line lies just above or below its box.
        for (const kit::Rgba& p : kit::region(left, bottom - 3, right - left, 2)) {
            EXPECT_EQ(p, (kit::Rgba{0, 0, 0, 255}));
        }
    }
}

} // namespace
