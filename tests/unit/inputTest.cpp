// SPDX-License-Identifier: Zlib
// Key releases, the modifier keys, and frames paced by zruFrameRate.
#include "testSupport.h"

#include <string>
#include <vector>

using Event = RecordingApp::Event;

namespace {

// Records zruModifiers() at each key and mouse operation.
class ModifierApp : public RecordingApp {
public:
    std::vector<int> seen;
    std::vector<int> drawnAt; // the clock at each display pass
    void draw() override
    {
        drawnAt.push_back(zruCurrentTimeMillis());
        RecordingApp::draw();
    }
    void keyDown(char key) override
    {
        seen.push_back(zruModifiers());
        RecordingApp::keyDown(key);
    }
    void keyUp(char key) override
    {
        seen.push_back(zruModifiers());
        RecordingApp::keyUp(key);
    }
    void specialKeyUp(int key) override
    {
        seen.push_back(zruModifiers());
        RecordingApp::specialKeyUp(key);
    }
    void mouseDown(float x, float y, int button) override
    {
        seen.push_back(zruModifiers());
        RecordingApp::mouseDown(x, y, button);
    }
    void mouseDrag(float x, float y) override
    {
        seen.push_back(zruModifiers());
        RecordingApp::mouseDrag(x, y);
    }
};

class Input : public testing::Test {
protected:
    ModifierApp app;

    void SetUp() override
    {
        openFramework();
        app.selfStart();
        glDouble::callbacks().reshape(800, 600);
        app.events.clear();
        glDouble::clearCalls();
    }
    static const glDouble::Callbacks& glut() { return glDouble::callbacks(); }
};

TEST_F(Input, KeysGoingUpReachTheObjectAndEscAndF1ActOnTheWayDownOnly)
{
    glut().keyboardUp('q', 3, 4);
    glut().keyboardUp(27, 3, 4);
    glut().specialUp(GLUT_KEY_F1, 3, 4);
    glut().specialUp(GLUT_KEY_LEFT, 3, 4);
    EXPECT_EQ(app.events, (std::vector<Event>{{"keyUp", {'q'}},
                                              {"keyUp", {27}},
                                              {"specialKeyUp", {GLUT_KEY_F1}},
                                              {"specialKeyUp", {GLUT_KEY_LEFT}}}));
    // Neither Esc nor F1 did anything on the way up: no wind-down, no resize.
    EXPECT_TRUE(glDouble::calls().empty());
    EXPECT_EQ(glut().idle, &idle_cb);
    EXPECT_EQ(aafullScreen, 1);
}

TEST_F(Input, EveryKeyAndButtonOperationSeesTheModifiersDragsThoseOfTheLastButton)
{
    glDouble::setModifiers(GLUT_ACTIVE_SHIFT);
    glut().keyboard('a', 0, 0);
    glDouble::setModifiers(GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT);
    glut().keyboardUp('a', 0, 0);
    glDouble::setModifiers(GLUT_ACTIVE_ALT);
    glut().specialUp(GLUT_KEY_UP, 0, 0);
    glDouble::setModifiers(GLUT_ACTIVE_SHIFT);
    glut().mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
    // GLUT reports no modifiers with motion: the drag sees the button's.
    glDouble::setModifiers(0);
    glut().motion(20, 20);
    EXPECT_EQ(app.seen, (std::vector<int>{GLUT_ACTIVE_SHIFT, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT,
                                          GLUT_ACTIVE_ALT, GLUT_ACTIVE_SHIFT, GLUT_ACTIVE_SHIFT}));
    EXPECT_EQ(zruModifiers(), GLUT_ACTIVE_SHIFT);
}

// Frames paced by GLUT timers, driven by the double's clock.
class Pacing : public Input {
protected:
    // The clock at each display pass of the next `milliseconds`.
    std::vector<int> framesDuring(int milliseconds)
    {
        app.drawnAt.clear();
        glDouble::advanceClock(milliseconds - 1);
        return app.drawnAt;
    }
};

TEST_F(Pacing, ContinuousByDefaultCallForCall)
{
    for (int i = 0; i < 3; ++i) {
        glut().idle();
    }
    EXPECT_EQ(glDouble::callNames(), (std::vector<std::string>(3, "glutPostRedisplay")));
    EXPECT_EQ(glDouble::pendingTimers(), 0);
}

TEST_F(Pacing, ARateStopsTheIdleCallbackAndSpacesFramesEvenly)
{
    glDouble::setClock(1000);
    zruFrameRate = 30;
    glut().idle();
    // No busy idle pass: GLUT's loop sleeps until the timer.
    EXPECT_EQ(glut().idle, nullptr);
    EXPECT_TRUE(app.events.empty());
    ASSERT_EQ(glDouble::pendingTimers(), 1);

    const std::vector<int> at = framesDuring(1000);
    // 30 frames a second, each an idle pass then a display pass.
    ASSERT_EQ(at.size(), 30u);
    EXPECT_EQ(at.front(), 1000);
    for (std::size_t i = 1; i < at.size(); ++i) {
        const int gap = at[i] - at[i - 1];
        EXPECT_TRUE(gap == 33 || gap == 34) << "gap " << gap << " before frame " << i;
    }
    EXPECT_EQ(at.back() - at.front(), 967); // 29 intervals of 1000/30 ms, rounded up
}

TEST_F(Pacing, ASlowFrameDelaysTheNextButStartsNoBurst)
{
    zruFrameRate = 10;
    glut().idle();
    glDouble::advanceClock(0); // the first frame, at once
    glDouble::setClock(550);   // the frame (or the machine) stalled 550 ms
    const std::vector<int> at = framesDuring(400);
    ASSERT_GE(at.size(), 2u);
    EXPECT_EQ(at[0], 550);
    EXPECT_EQ(at[1] - at[0], 100);
}

TEST_F(Pacing, ARateChangeTakesEffectAtTheNextFrameAndZeroRestoresContinuousRedraw)
{
    zruFrameRate = 20;
    glut().idle();
    framesDuring(100);
    const int rate = 50;
    zruSetIntegerv(ZRU_FRAME_RATE, &rate);
    std::vector<int> at = framesDuring(200);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[2] - at[1], 20);

    zruFrameRate = 0;
    glDouble::clearCalls();
    glDouble::advanceClock(50); // the pending timer hands the frames back to the idle callback
    EXPECT_EQ(glut().idle, &idle_cb);
    EXPECT_EQ(glDouble::pendingTimers(), 0);
    app.events.clear();
    glDouble::clearCalls();
    glut().idle();
    EXPECT_EQ(app.events, (std::vector<Event>{{"idle", {}}}));
    EXPECT_EQ(glDouble::callNames(), std::vector<std::string>{"glutPostRedisplay"});
}

TEST_F(Pacing, InputIsHandledBetweenFramesAndEscEndsThePacing)
{
    zruFrameRate = 5;
    glut().idle();
    glDouble::advanceClock(0);
    app.events.clear();
    glut().keyboard('x', 0, 0); // between two frames, at once
    EXPECT_EQ(app.events, (std::vector<Event>{{"keyDown", {'x'}}}));
    glut().keyboard(27, 0, 0);
    app.events.clear();
    glDouble::advanceClock(1000);
    // The wind-down owns the idle callback; the timer calls the object no more.
    EXPECT_EQ(glut().idle, &winddown_cb);
    EXPECT_TRUE(app.events.empty());
    EXPECT_EQ(glDouble::pendingTimers(), 0);
}

TEST_F(Pacing, ARateOutsideTheRangeAssignedDirectlyCountsAsContinuous)
{
    for (const int rate : {-5, ZRU_MAX_FRAME_RATE + 1}) {
        zruFrameRate = rate;
        glDouble::clearCalls();
        glut().idle();
        EXPECT_EQ(glut().idle, &idle_cb);
        EXPECT_EQ(glDouble::callNames(), std::vector<std::string>{"glutPostRedisplay"});
    }
}

} // namespace
