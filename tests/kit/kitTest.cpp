// SPDX-License-Identifier: Zlib
// The test kit by calls: start, drive, recorded calls, where vertices land,
// and the end of the program, with a probe application.
#include "probeApp.h"
#include "zruInternal.h"

#include <gtest/gtest-spi.h>
#include <zru/testing.h>

#include <string>
#include <vector>

namespace kit = zru::kit;
using Events = std::vector<std::string>;

TEST(KitStart, RunsOpenMakeAppAndSelfStartAndTheLoopDeliversTheFirstReshape)
{
    // A reference dynamic_cast throws std::bad_cast if the started application is not a probeApp,
    // which fails the test.
    probeApp& app = dynamic_cast<probeApp&>(kit::start(800, 600));
    EXPECT_EQ(&kit::app<probeApp>(), &app);
    const std::vector<std::string> names = kit::callNames();
    // These are ASSERTs, not EXPECTs, because front() and back() on an empty vector would be
    // undefined.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "glutInit");
    EXPECT_EQ(names.back(), "glutMainLoop");
    ASSERT_FALSE(app.events.empty());
    EXPECT_EQ(app.events.back(), "resize 800 600");
    EXPECT_EQ(kit::windowWidth(), 800);
    EXPECT_EQ(kit::windowHeight(), 600);
    EXPECT_EQ(zruWindowWidth, 800);
    EXPECT_EQ(glutGet(GLUT_SCREEN_WIDTH), 800);
}

TEST(KitStart, EachStartBeginsAfreshWhateverTheLastTestLeft)
{
    // The first run is left mid wind-down, with a moved clock and a pending F1 resize, to show
    // that none of it reaches the next start.
    kit::start(800, 600);
    kit::setClock(1234);
    kit::specialKey(GLUT_KEY_F1);
    kit::key(27); // the wind-down is under way
    kit::frame();

    probeApp& again = dynamic_cast<probeApp&>(kit::start(640, 480));
    EXPECT_EQ(again.events, (Events{"resize 0 0", "resize 640 480"}));
    EXPECT_EQ(zru::aafullScreen, 1);
    EXPECT_EQ(zru::aahaveShrunk, 0);
    EXPECT_EQ(zruCurrentTimeMillis(), 0);
    // Esc followed by five idle passes ends the process (see KitEnd), so a wind-down carried over
    // from the first start would exit here instead of returning.
    kit::frames(10); // no wind-down left over: this returns
    EXPECT_EQ(kit::windowWidth(), 640);
}

TEST(KitDrive, EventsArriveInWindowPixelsFromTheLowerLeft)
{
    probeApp& app = dynamic_cast<probeApp&>(kit::start(800, 600));
    app.events.clear();
    // Positions come back unchanged and the button defaults to 0; GLUT_RIGHT_BUTTON arrives as 2.
    kit::mouseDown(10, 20);
    kit::drag(0, 0);
    kit::mouseUp(799, 599, GLUT_RIGHT_BUTTON);
    kit::moveTo(400, 1);
    kit::key('a');
    kit::specialKey(GLUT_KEY_LEFT);
    // One frame is expected to deliver an idle pass and then a draw, in that order.
    kit::frame();
    EXPECT_EQ(app.events, (Events{"down 10 20 0", "drag 0 0", "up 799 599 2", "move 400 1", "key 97",
                                  "special " + std::to_string(GLUT_KEY_LEFT), "idle", "draw"}));
}

TEST(KitDrive, TheWindowTakesARequestedSizeOnTheNextPass)
{
    probeApp& app = dynamic_cast<probeApp&>(kit::start(800, 600));
    app.events.clear();
    kit::specialKey(GLUT_KEY_F1); // a 730 x 510 window at (35, 55)
    // Right after the key the size has not changed; it is the idle pass that applies it.
    EXPECT_EQ(kit::windowWidth(), 800);
    kit::idle();
    EXPECT_EQ(kit::windowWidth(), 730);
    EXPECT_EQ(kit::windowHeight(), 510);
    EXPECT_EQ(glutGet(GLUT_WINDOW_X), 35);
    kit::reshape(300, 200); // the user resizes it
    EXPECT_EQ(app.events, (Events{"special 1", "resize 730 510", "idle", "resize 300 200"}));
    // Rows now count from the top of the 200-pixel window.
    app.events.clear();
    // With the height now 200, row 0 is expected to arrive as row 0 unchanged.
    kit::mouseDown(5, 0);
    EXPECT_EQ(app.events, (Events{"down 5 0 0"}));
}

TEST(KitDrive, EventsBeforeStartOrForAWindowWithoutAnApplicationAreIgnored)
{
    // With nothing started, every event below is expected to record no call and deliver to no
    // application.
    kit::reset();
    kit::key(27);
    kit::mouseDown(1, 1);
    kit::moveTo(1, 1);
    kit::reshape(10, 10);
    kit::frames(6);
    EXPECT_TRUE(kit::calls().empty());
    EXPECT_EQ(kit::startedApp(), nullptr);

    probeApp& app = dynamic_cast<probeApp&>(kit::start(800, 600));
    app.events.clear();
    // Events for window 2, which has no application, are dropped; switching back to window 1
    // delivers them again.
    kit::setWindow(2); // a window with no application
    kit::mouseDown(1, 1);
    kit::key(27);
    kit::frames(6);
    EXPECT_TRUE(app.events.empty());
    kit::setWindow(1);
    kit::key('x');
    EXPECT_EQ(app.events, (Events{"key 120"}));
}

TEST(KitCalls, VerticesLandWhereTheMatricesAndTheViewportPutThem)
{
    kit::start(800, 600);
    kit::clearCalls();
    kit::display();
    const std::vector<kit::Vertex> drawn = kit::vertices();
    // ASSERT keeps the indexing loop below within the five expected entries.
    ASSERT_EQ(drawn.size(), 5u); // the rectangle's corners and the point
    const double expected[][2] = {{10, 20}, {30, 20}, {30, 60}, {10, 60}, {105, 57}};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].windowX, expected[i][0], 1e-3) << i;
        EXPECT_NEAR(drawn[i].windowY, expected[i][1], 1e-3) << i;
    }
    // The point is given at x 5 and lands at window x 105, so the recorded x is the coordinate
    // before the modelview transform.
    EXPECT_EQ(drawn[4].x, 5.0); // as given, before the translation
    EXPECT_EQ(drawn[0].color[0], 1.0);
    // The colour given as the byte 51 (see the glColor3ub record below) is kept as 51 / 255.
    EXPECT_EQ(drawn[0].color[2], 51.0 / 255.0);
    EXPECT_EQ(drawn[4].color[1], 1.0);

    // The same matrices, as the application would read them back.
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    GLdouble x = 0, y = 0, z = 0;
    // Projecting the rectangle's corner (30, 60) with the read-back matrices must land where the
    // recorded vertex did, and unprojecting must return it to within 1e-6.
    ASSERT_EQ(gluProject(30, 60, 0, modelview, projection, viewport, &x, &y, &z), GL_TRUE);
    EXPECT_NEAR(x, 30.0, 1e-3);
    EXPECT_NEAR(y, 60.0, 1e-3);
    GLdouble back[3];
    ASSERT_EQ(gluUnProject(x, y, z, modelview, projection, viewport, &back[0], &back[1], &back[2]), GL_TRUE);
    EXPECT_NEAR(back[0], 30.0, 1e-6);
    EXPECT_NEAR(back[1], 60.0, 1e-6);
}

TEST(KitCalls, EveryCallIsRecordedWithItsArguments)
{
    kit::start(800, 600);
    kit::clearCalls();
    kit::display();
    EXPECT_EQ(kit::callsNamed("glColor3ub"), (std::vector<kit::Call>{{"glColor3ub", {255, 0, 51}, ""}}));
    EXPECT_EQ(kit::callsNamed("glRectf"), (std::vector<kit::Call>{{"glRectf", {10, 20, 30, 60}, ""}}));
    EXPECT_EQ(kit::callsNamed("glDisable").back().args, (std::vector<double>{GL_LIGHTING}));
    const std::vector<kit::Call> light = kit::callsNamed("glLightfv");
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].args.size(), 6u); // light, name and the four values of a position
    EXPECT_EQ(kit::callNames().back(), "glutSwapBuffers");
}

// Misuse is a failure of the test that names it, never an exception.
class otherApp : public zrApp {};

TEST(KitMisuse, AppOfAnotherClassOrBeforeAnyStartFailsTheTestNamingIt)
{
    kit::reset();
    // EXPECT_NONFATAL_FAILURE passes only if the statement raises exactly one nonfatal failure
    // whose message contains this text.
    EXPECT_NONFATAL_FAILURE(kit::app<probeApp>(), "zru::kit::app: no application was started");
    kit::start();
    EXPECT_NONFATAL_FAILURE(kit::app<otherApp>(),
                            "zru::kit::app: the started application is not of the class asked for");
    // After a misuse the started program is expected to keep running without throwing.
    EXPECT_NO_THROW(kit::frame()); // the started program runs on
}

TEST(KitCalls, PixelsAreRefusedWithoutThePixelVariant)
{
    kit::start(100, 100);
    EXPECT_NONFATAL_FAILURE(kit::pixel(0, 0), "zru::testing_pixels");
}

TEST(KitEnd, EscEndsTheProcessWithStatusZeroOnTheFifthIdlePass)
{
    // Each EXPECT_EXIT block runs in a child process; the exit with status 3 marks a process that
    // is still alive after four passes, distinguishing it from status 0.
    EXPECT_EXIT(
        {
            kit::start();
            kit::key(27);
            kit::frames(4);
            std::exit(3); // still running after four passes
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(
        {
            kit::start();
            kit::key(27);
            kit::frames(5);
        },
        ::testing::ExitedWithCode(0), "");
}

// The 'f' key is expected to lead to exit status 255, with this text on stderr.
TEST(KitEnd, AFatalDiagnosticEndsTheProcessWithStatus255)
{
    EXPECT_EXIT(
        {
            kit::start();
            kit::key('f');
        },
        ::testing::ExitedWithCode(255), "probeApp: a fatal diagnostic");
}
