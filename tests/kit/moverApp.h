// SPDX-License-Identifier: Zlib
// A small game-like application for the kit's tests: a square that moves
// while an arrow key is held (twice as fast with Shift), at 30 frames a
// second, with its position written above it.
#ifndef MOVER_APP_H
#define MOVER_APP_H

#include <zru.h>

class moverApp final : public zrApp {
public:
    static constexpr float speed = 120.0f; // pixels per second
    static constexpr float size = 20.0f;   // the square's side, pixels
    static constexpr int frameRate = 30;

    float x = 100.0f, y = 100.0f; // the square's lower-left corner, pixels
    int held = 0;                 // the arrow key held, or 0
    bool fast = false;            // Shift was held when it went down
    int lastTick = -1;            // the clock at the last idle pass
    int frames = 0;               // display passes

    moverApp();
    void idle() override;
    void draw() override;
    void specialKeyDown(int key) override;
    void specialKeyUp(int key) override;
};

#endif // MOVER_APP_H
