// SPDX-License-Identifier: Zlib
// The kit's own test application: logs every call it receives.
#ifndef PROBE_APP_H
#define PROBE_APP_H

#include <zru.h>

#include <string>
#include <vector>

class probeApp : public zrApp {
public:
    std::vector<std::string> events;

    void draw() override;
    void idle() override;
    void resize(float x, float y, float w, float h) override;
    void mouseDown(float x, float y, int button) override;
    void mouseUp(float x, float y, int button) override;
    using zrApp::mouseDrag;
    void mouseDrag(float x, float y) override;
    void mouseMove(float x, float y) override;
    // 'f' raises a fatal diagnostic; every key then goes on to zrApp (Esc quits).
    void keyDown(char key) override;
    void specialKeyDown(int key) override;
};

#endif // PROBE_APP_H
