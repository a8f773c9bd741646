// SPDX-License-Identifier: Zlib
// A still frame of text in every font GLUT has (tests/frozenText).
#ifndef FROZEN_TEXT_H
#define FROZEN_TEXT_H

#include "zru.h"

#include <vector>

class frozenText final : public zrApp {
public:
    // One line: its font's name, baseline start in window pixels, colour, text.
    struct line {
        const char* font;
        float x, y;
        float colour[3];
        const char* text;
    };
    static const line lines[10];
    std::vector<zrFont*> fonts; // one a line, never deleted, like the application

    frozenText();
    void draw() override;
};

#endif // FROZEN_TEXT_H
