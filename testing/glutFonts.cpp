// SPDX-License-Identifier: Zlib
// GLUT's fonts for a GLUT without them (the test kit's double, the browser's
// GLUT): GLUT's own glyphs, generated from the installed library, drawn the
// way GLUT draws them, a glBitmap per bitmap character and line strips per
// stroke character, so that calls and pixels match GLUT's.
#include "glutFontData.h"

#include <cmath>

#include <GL/glut.h>
// After GLUT's own header: the font heights of its extensions.
#include <GL/freeglut_ext.h>

using namespace zru::glutfont;

// The font handles: GLUT's headers name fonts by these objects' addresses.
void* glutStrokeRoman = nullptr;
// Only the addresses of these handles matter; GLUT's font macros compare against them.
void* glutStrokeMonoRoman = nullptr;
void* glutBitmap9By15 = nullptr;
void* glutBitmap8By13 = nullptr;
void* glutBitmapTimesRoman10 = nullptr;
void* glutBitmapTimesRoman24 = nullptr;
void* glutBitmapHelvetica10 = nullptr;
void* glutBitmapHelvetica12 = nullptr;
void* glutBitmapHelvetica18 = nullptr;

namespace {

// An unknown handle gives nullptr, so each query on it answers 0 and drawing with it draws
// nothing.
const BitmapFont* bitmapFont(void* font)
{
    if (font == GLUT_BITMAP_8_BY_13) {
        return &fixed8x13;
    }
    if (font == GLUT_BITMAP_9_BY_15) {
        return &fixed9x15;
    }
    if (font == GLUT_BITMAP_HELVETICA_10) {
        return &helvetica10;
    }
    if (font == GLUT_BITMAP_HELVETICA_12) {
        return &helvetica12;
    }
    if (font == GLUT_BITMAP_HELVETICA_18) {
        return &helvetica18;
    }
    if (font == GLUT_BITMAP_TIMES_ROMAN_10) {
        return &timesRoman10;
    }
    if (font == GLUT_BITMAP_TIMES_ROMAN_24) {
        return &timesRoman24;
    }
    return nullptr;
}

const StrokeFont* strokeFont(void* font)
{
    if (font == GLUT_STROKE_ROMAN) {
        return &strokeRoman;
    }
    if (font == GLUT_STROKE_MONO_ROMAN) {
        return &strokeMonoRoman;
    }
    return nullptr;
}

// A negative code or one past `quantity` gives nullptr; a code inside the range may still have no
// glyph.
const unsigned char* glyph(void* font, int character)
{
    const BitmapFont* data = bitmapFont(font);
    return data != nullptr && character >= 0 && character < data->quantity ? data->glyphs[character]
                                                                           : nullptr;
}

const StrokeChar* strokeChar(void* font, int character)
{
    const StrokeFont* data = strokeFont(font);
    return data != nullptr && character >= 0 && character < data->quantity ? data->chars[character] : nullptr;
}

} // namespace

void glutBitmapCharacter(void* font, int character)
{
    const BitmapFont* data = bitmapFont(font);
    // `data` is used only after `face` is non-null, which implies `data` is non-null too.
    const unsigned char* face = glyph(font, character);
    if (face == nullptr) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser's glBitmap (web/bitmapRaster.cpp) reads rows as GLUT packs them.
    glBitmap(face[0], data->height, data->xorig, data->yorig, static_cast<float>(face[0]), 0.0f, face + 1);
#else
    // Saves the application's pixel-store settings, sets GLUT's packing and restores the settings
    // afterwards. GLUT packs rows unpadded, most significant bit first, at (width+7)/8 bytes each:
    // a 10-pixel glyph has 2 bytes per row, hence alignment 1.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The first byte is the width, used for the size and the x move; the rows follow it.
    glBitmap(face[0], data->height, data->xorig, data->yorig, static_cast<float>(face[0]), 0.0f, face + 1);
    glPopClientAttrib();
#endif
}

int glutBitmapWidth(void* font, int character)
{
    const unsigned char* face = glyph(font, character);
    // The glyph's first byte is its width.
    return face != nullptr ? face[0] : 0;
}

int glutBitmapLength(void* font, const unsigned char* text)
{
    int length = 0;
    // A null text gives 0, and codes with no glyph add 0.
    for (; text != nullptr && *text != 0; ++text) {
        length += glutBitmapWidth(font, *text);
    }
    return length;
}

int glutBitmapHeight(void* font)
{
    const BitmapFont* data = bitmapFont(font);
    return data != nullptr ? data->height : 0;
}

void glutStrokeCharacter(void* font, int character)
{
    const StrokeChar* data = strokeChar(font, character);
    if (data == nullptr) {
        return;
    }
    // Each strip is drawn in the current modelview. The translation after the loop stays on the
    // matrix, so the next character starts at this one's right edge.
    for (int s = 0; s < data->stripCount; ++s) {
        const StrokeStrip& strip = data->strips[s];
        glBegin(GL_LINE_STRIP);
        for (int v = 0; v < strip.count; ++v) {
            glVertex2f(strip.vertices[v].x, strip.vertices[v].y);
        }
        glEnd();
    }
    glTranslatef(data->right, 0.0f, 0.0f);
}

int glutStrokeWidth(void* font, int character)
{
    const StrokeChar* data = strokeChar(font, character);
    // Rounded to the nearest integer: a right of 104.76 gives 105.
    return data != nullptr ? static_cast<int>(std::lround(data->right)) : 0;
}

int glutStrokeLength(void* font, const unsigned char* text)
{
    float length = 0.0f;
    // Sums the widths first and rounds once. Two characters of 10.4 give 21 here, while the two
    // glutStrokeWidth results add up to 20.
    for (; text != nullptr && *text != 0; ++text) {
        if (const StrokeChar* data = strokeChar(font, *text)) {
            length += data->right;
        }
    }
    return static_cast<int>(std::lround(length));
}

GLfloat glutStrokeHeight(void* font)
{
    const StrokeFont* data = strokeFont(font);
    // An unknown handle gives a height of 0.
    return data != nullptr ? data->height : 0.0f;
}
