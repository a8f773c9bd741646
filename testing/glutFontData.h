// SPDX-License-Identifier: Zlib
// GLUT's fonts as data, generated at build time by makeGlutFonts.py from the
// installed GLUT library, for the GLUT doubles that draw text themselves.
#ifndef ZRU_GLUT_FONT_DATA_H
#define ZRU_GLUT_FONT_DATA_H

namespace zru {
namespace glutfont {

// A bitmap font: every glyph is its width in pixels, then `height` rows from
// the bottom, each (width + 7) / 8 bytes, most significant bit leftmost; it
// is drawn with its lower-left corner at (-xorig, -yorig) from the raster
// position, which then moves right by the width.
struct BitmapFont {
    int height;
    float xorig, yorig;
    int quantity;
    const unsigned char* const* glyphs; // nullptr for a code with no glyph
};

// A stroke font, in font units: each character is line strips, then the
// advance to the next one.
struct StrokeVertex {
    float x, y;
};
struct StrokeStrip {
    int count;
    const StrokeVertex* vertices;
};
struct StrokeChar {
    float right;
    int stripCount;
    const StrokeStrip* strips;
};
struct StrokeFont {
    float height;
    int quantity;
    const StrokeChar* const* chars; // nullptr for a code with no character
};

extern const BitmapFont fixed8x13, fixed9x15, helvetica10, helvetica12, helvetica18, timesRoman10,
    timesRoman24;
extern const StrokeFont strokeRoman, strokeMonoRoman;

} // namespace glutfont
} // namespace zru

#endif // ZRU_GLUT_FONT_DATA_H
