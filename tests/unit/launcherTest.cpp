// SPDX-License-Identifier: Zlib
// The generic launcher, seen from an application module: the framework is
// open when the module's factory runs, the object is started after that, and
// so the demo's first frame is the row of squares.
#include "petalDemo.h"
#include "zruInternal.h"

#include <gtest/gtest.h>
#include <zru/testing.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kit = zru::kit;

// launcher/main.cpp's main, renamed by this test's build.
int launcherMain();

// GLUT's clock counts from glutInit; before it, GLUT reads the system's
// clock. The build routes the framework's glutInit here (--wrap), and the
// double's clock starts at 0 after it.
extern "C" void __real_glutInit(int* argc, char** argv);
extern "C" void __wrap_glutInit(int* argc, char** argv)
{
    __real_glutInit(argc, argv);
    kit::setClock(0);
}

namespace {

// What the factory saw when the launcher called it.
struct FactoryCall {
    int count = 0;
    std::vector<std::string> callsBefore; // GL and GLUT calls made until then
    int clock = -1;
} factoryCall;

petalDemo* made = nullptr;
bool factoryFails = false; // the factory returns no object

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// The petal demo's module, but with a factory that notes what it sees.
zrApp* makeApp(void)
{
    ++factoryCall.count;
    factoryCall.callsBefore = kit::callNames();
    factoryCall.clock = zruCurrentTimeMillis();
    if (factoryFails) {
        return nullptr;
    }
    made = new petalDemo();
    return made;
}

const char my_type[4] = "App";

TEST(Launcher, OpensTheFrameworkMakesTheApplicationAndStartsItInThatOrder)
{
    kit::reset();
    kit::setClock(1700000000); // the system's clock, milliseconds

    EXPECT_EQ(launcherMain(), 0); // the double's main loop returns at once

    // The factory ran once, in the framework's full-screen window, before
    // anything was bound to it.
    ASSERT_EQ(factoryCall.count, 1);
    for (const char* done : {"glutInit", "glutCreateWindow", "glutFullScreen"}) {
        EXPECT_TRUE(contains(factoryCall.callsBefore, done)) << done;
    }
    for (const char* notYet : {"glutDisplayFunc", "glutIdleFunc", "glutMainLoop"}) {
        EXPECT_FALSE(contains(factoryCall.callsBefore, notYet)) << notYet;
    }
    EXPECT_EQ(factoryCall.clock, 0) << "the clock was read before GLUT started it";
    // Then that object was started: bound to the window, the main loop last.
    EXPECT_EQ(zru::apps[1], made);
    EXPECT_EQ(kit::callNames().back(), "glutMainLoop");

    // The first frame, one tick later, is the row of squares: every turn is
    // 0 degrees, give or take one tick's 0.0025.
    kit::setClock(1);
    kit::callbacks().reshape(1024, 768);
    kit::clearCalls();
    kit::callbacks().display();
    const std::vector<kit::Call> turns = kit::callsNamed("glRotatef");
    ASSERT_EQ(turns.size(), 64u);
    for (const kit::Call& turn : turns) {
        EXPECT_NEAR(turn.args.at(0), 0.0, 0.0025);
    }
}

TEST(Launcher, ANullApplicationIsAFatalDiagnostic)
{
    kit::reset();
    factoryFails = true;
    // Status -1 and the reason on the error stream, instead of a crash.
    EXPECT_EXIT(launcherMain(), ::testing::ExitedWithCode(255), "makeApp returned no application");
    factoryFails = false;
}
