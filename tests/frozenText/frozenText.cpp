// SPDX-License-Identifier: Zlib
// A test-only application: a still frame of text in every font GLUT has,
// for comparing platforms' pixels and for the kit's tests by pixels. It
// draws at most 10 frames a second: nothing moves.
#include "frozenText.h"

#include <GL/gl.h>

const frozenText::line frozenText::lines[] = {
    {"8x13", 20, 720, {1.0f, 1.0f, 1.0f}, "8x13: The quick brown fox jumps over the lazy dog 0123456789 !?"},
    {"9x15", 20, 690, {1.0f, 0.8f, 0.2f}, "9x15: Sphinx of black quartz, judge my vow. ({[<>]})"},
    {"helvetica10", 20, 660, {0.4f, 1.0f, 0.4f}, "helvetica10: Pack my box with five dozen liquor jugs."},
    {"helvetica12",
     20,
     635,
     {0.4f, 0.8f, 1.0f},
     "helvetica12: Gr\xC3\xB6\xC3\x9F"
     "e, caf\xC3\xA9, \xC2\xA9 \xC2\xB1 \xC2\xBD"},
    {"helvetica18", 20, 600, {1.0f, 0.5f, 0.8f}, "helvetica18: How vexingly quick daft zebras jump!"},
    {"times10", 20, 570, {0.9f, 0.9f, 0.6f}, "times10: The five boxing wizards jump quickly."},
    {"times24", 20, 530, {0.6f, 0.9f, 0.9f}, "times24: Jackdaws love my big sphinx of quartz."},
    {"roman 40", 20, 440, {1.0f, 1.0f, 1.0f}, "roman 40: Hello, zru!"},
    {"monoRoman 24", 20, 380, {1.0f, 0.6f, 0.2f}, "monoRoman 24: 0123456789 +-*/="},
    // Starts left of the window: the part inside is drawn.
    {"9x15", -30, 340, {1.0f, 1.0f, 1.0f}, "cut off at the left edge"},
};

frozenText::frozenText()
{
    zruFrameRate = 10;
    for (const line& l : lines) {
        zrFont* font = new zrFont(l.font);
        fonts.push_back(font);
    }
}

void frozenText::draw()
{
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const line& l = lines[i];
        glColor3f(l.colour[0], l.colour[1], l.colour[2]);
        fonts[i]->draw(l.x, l.y, l.text);
    }
}

zrApp* makeApp(void)
{
    return new frozenText();
}

const char my_type[4] = "App";
