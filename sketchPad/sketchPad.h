// SPDX-License-Identifier: Zlib
// sketchPad: a small drawing program. Dragging with the left button paints a
// stroke under the pointer, a straight one when Shift is held as the button
// goes down; the key 'c' turns the hue of the next strokes one step further
// round the colour wheel, and 'h' hides or shows the help line. Esc quits and
// F1 switches between full screen and a window, as in every zrApp. It draws
// at most 60 frames a second.
#ifndef SKETCH_PAD_H
#define SKETCH_PAD_H

#include "zru.h"

#include <vector>

class sketchPad final : public zrApp {
public:
    // The key that moves on to the next stroke colour.
    static constexpr char colourKey = 'c';
    // Hue turn per press of colourKey; eight presses come back to red.
    static constexpr float hueStep = 0.125f;
    static constexpr float saturation = 0.85f;
    static constexpr float brightness = 0.9f;
    // Stroke width in pixels.
    static constexpr float strokeWidth = 6.0f;
    // The paper: the window's clear colour.
    static constexpr float paper[3] = {0.95f, 0.95f, 0.9f};
    // The key that hides or shows the help line.
    static constexpr char helpKey = 'h';
    // The help line: its text, font (slot 0 of the registry), grey and
    // baseline, pixels from the window's lower-left corner.
    static constexpr const char* helpText =
        "Drag: paint   Shift+drag: straight line   c: next colour   h: hide this   F1: window   Esc: quit";
    static constexpr const char* helpFont = "helvetica12";
    static constexpr float helpGrey = 0.35f;
    static constexpr float helpX = 8.0f;
    static constexpr float helpY = 8.0f;
    // Frames per second at most: the pad changes only when the user acts.
    static constexpr int frameRate = 60;

    // A pointer position in window pixels, lower-left origin, y up.
    struct point {
        float x, y;
    };
    struct stroke {
        float hue;
        std::vector<point> points;
        bool straight; // Shift was held: one segment from the press to the pointer
    };

    // Hue of the next stroke, in turns.
    float hue = 0.0f;
    // Everything painted so far, oldest first. The frame clears on every
    // pass, so draw() paints all of it each time.
    std::vector<stroke> strokes;
    // True between a left-button press and its release.
    bool painting = false;
    // Whether the help line is shown.
    bool help = true;

    sketchPad();

    void draw() override;
    void mouseDown(float x, float y, int button) override;
    using zrApp::mouseDrag;
    void mouseDrag(float x, float y, int button) override;
    void mouseUp(float x, float y, int button) override;
    void keyDown(char key) override;

private:
    void extendStroke(float x, float y);
};

#endif // SKETCH_PAD_H
