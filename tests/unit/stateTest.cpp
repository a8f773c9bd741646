// SPDX-License-Identifier: Zlib
// The integer state interface: every code from -32768 to 32767.
#include "stateCodes.h"
#include "testSupport.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// Every int setting that some code reaches, each once.
std::vector<int*> allCodedSettings()
{
    // Walks the table in order and keeps the first sighting of each pointer, so a setting reached
    // by several codes (ZRU_WINDOW_WIDTH and ZRU_WINDOW_SIZE share the width) appears once.
    std::vector<int*> settings;
    for (const StateCodeEntry& entry : stateCodeTable) {
        for (int i = 0; i < entry.count; ++i) {
            if (std::find(settings.begin(), settings.end(), entry.settings[i]) == settings.end()) {
                settings.push_back(entry.settings[i]);
            }
        }
    }
    return settings;
}

// Values come in the order of allCodedSettings, so index k of a snapshot belongs to the pointer at
// index k there, and two snapshots compare setting by setting.
std::vector<int> snapshot()
{
    std::vector<int> values;
    for (int* setting : allCodedSettings()) {
        values.push_back(*setting);
    }
    return values;
}

class StateInterface : public testing::Test {
protected:
    void SetUp() override
    {
        // Every coded setting gets its own value (1001, 1002, ... in table order), so a get that
        // reads the wrong setting or a set that writes the wrong one shows up as a mismatch.
        openFramework();
        int value = 1001;
        for (int* setting : allCodedSettings()) {
            *setting = value++;
        }
        // Set after the loop, because ZRU_DEBUG_LEVEL is itself a coded setting and the loop has
        // just given it a value from the 1001 series.
        zruDebugLevel = 3; // keeps the rejections audible
    }
    void TearDown() override
    {
        // These two are changed by tests below (a time step of 4 or -3, a debug level of 1).
        zruTimeStep = 1;
        zruDebugLevel = 3;
    }
};

std::string repeated(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

} // namespace

TEST_F(StateInterface, GetWritesExactlyTheCodesValuesInOrderAndRejectsEveryOtherCode)
{
    // No setting holds this value after SetUp, so a slot that still holds it was never written.
    const int sentinel = -77777;
    int rejected = 0;
    CaptureStderr();
    // The loop counter is an int, because a short would wrap past 32767 and never end; the call
    // takes the narrowed value.
    for (int code = -32768; code <= 32767; ++code) {
        int values[6] = {sentinel, sentinel, sentinel, sentinel, sentinel, sentinel};
        zruGetIntegerv(static_cast<short>(code), values);
        const StateCodeEntry* entry = findStateCodeEntry(code);
        // A code missing from the table, or one that cannot be read, counts as zero values, so all
        // six slots must keep the sentinel.
        const int count = entry != nullptr && entry->get ? entry->count : 0;
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(values[i], *entry->settings[i]) << "code " << code << " value " << i;
        }
        for (int i = count; i < 6; ++i) {
            ASSERT_EQ(values[i], sentinel) << "code " << code << " wrote value " << i;
        }
        // Each code with nothing to read must print exactly one rejection line, which the stderr
        // check below counts.
        rejected += count == 0 ? 1 : 0;
    }
    EXPECT_EQ(rejected, possibleStateCodes - acceptedStateCodes(false));
    EXPECT_EQ(GetCapturedStderr(), repeated("Bad parameter passed to zruGetIntegerv\n", rejected));
    // Reading state must not reach GL or GLUT at all.
    EXPECT_TRUE(glDouble::calls().empty());
}

TEST_F(StateInterface, SetStoresTheSettableCodesInOrderAndChangesNothingForTheRest)
{
    int rejected = 0;
    CaptureStderr();
    for (int code = -32768; code <= 32767; ++code) {
        SCOPED_TRACE(code);
        const StateCodeEntry* entry = findStateCodeEntry(code);
        // Taken before each call so that a refused code can be shown to have left every setting as
        // it was.
        const std::vector<int> before = snapshot();
        const int values[4] = {5, 6, -7, 8}; // a window size the window system takes
        zruSetIntegerv(static_cast<short>(code), values);
        if (entry == nullptr || !entry->set) {
            ++rejected;
            ASSERT_EQ(snapshot(), before);
            continue;
        }
        // The code's settings took the values in order; every other setting kept its own.
        const std::vector<int*> all = allCodedSettings();
        // Starts from the old values and overwrites only the code's own settings; a setting listed
        // twice in one entry ends with the later value.
        std::vector<int> expected = before;
        for (int i = 0; i < entry->count; ++i) {
            for (size_t k = 0; k < all.size(); ++k) {
                if (all[k] == entry->settings[i]) {
                    expected[k] = values[i];
                }
            }
        }
        ASSERT_EQ(snapshot(), expected);
        // Puts every setting back, so each code is tried from the same starting values.
        for (size_t k = 0; k < all.size(); ++k) {
            *all[k] = before[k];
        }
    }
    EXPECT_EQ(GetCapturedStderr(), repeated("Bad parameter passed to zruSetIntegerv\n", rejected));
    EXPECT_EQ(rejected, possibleStateCodes - acceptedStateCodes(true));
    // Only the window size reached GLUT.
    ASSERT_EQ(glDouble::callsNamed("glutReshapeWindow").size(), 1u);
    EXPECT_EQ(glDouble::callsNamed("glutReshapeWindow")[0].args, (std::vector<double>{5, 6}));
    EXPECT_EQ(glDouble::calls().size(), 1u);
}

TEST(StateAfterOpen, GetGivesTheDefaults)
{
    // A fresh process shows the values at start-up rather than the 1001 series a fixture leaves
    // behind.
    expectInFreshProcess([] {
        zruOpen();
        const std::map<short, std::vector<int>> expected = {
            {ZRU_DEBUG_LEVEL, {3}},
            {ZRU_SCREEN_GRAB_QUALITY, {100}},
            {ZRU_SCREEN_GRAB_FORMAT, {40}},
            {ZRU_SCREEN_GRAB_RECT, {0, 0, 0, 0}},
            {ZRU_TIME_STEP, {1}},
            {ZRU_FRAME_RATE, {0}},
            {ZRU_VIDEO_SIZE, {0, 0}},
            {ZRU_VIDEO_ARRAY_SIZE, {0, 0}},
            {ZRU_VIDEO_FPS, {15}},
            {ZRU_VIDEO_PROXY_COUNT, {-1}},
            {ZRU_VIDEO_PROXY_RAW_WIDTH, {0}},
            {ZRU_VIDEO_PROXY_RAW_HEIGHT, {0}},
            {ZRU_WINDOW_SIZE, {0, 0}}, // until the first reshape
        };
        for (const auto& [code, values] : expected) {
            // Filled with -1 so that a value the call does not write shows as a mismatch.
            std::vector<int> got(values.size(), -1);
            zruGetIntegerv(code, got.data());
            EXPECT_EQ(got, values) << "code " << code;
        }
    });
}

TEST_F(StateInterface, GetIntegerReturnsTheFirstValueOrZero)
{
    // zruGetInteger gives the first of a code's values: the width for the size, the x for the
    // rectangle.
    zruScreenGrabX = 11;
    zruWindowWidth = 800;
    zruWindowHeight = 600;
    EXPECT_EQ(zruGetInteger(ZRU_WINDOW_WIDTH), 800);
    EXPECT_EQ(zruGetInteger(ZRU_WINDOW_SIZE), 800);
    EXPECT_EQ(zruGetInteger(ZRU_SCREEN_GRAB_RECT), 11);
    CaptureStderr();
    // A rejected code gives 0 and prints the zruGetIntegerv message once.
    EXPECT_EQ(zruGetInteger(30), 0);
    EXPECT_EQ(GetCapturedStderr(), "Bad parameter passed to zruGetIntegerv\n");
}

TEST_F(StateInterface, RectAndWindowSizeRoundTrip)
{
    const int rect[4] = {1, 2, 3, 4};
    // The rectangle's four values go to x, y, width and height in that order, so X reads 1 and
    // HEIGHT reads 4.
    zruSetIntegerv(ZRU_SCREEN_GRAB_RECT, rect);
    EXPECT_EQ(zruGetInteger(ZRU_SCREEN_GRAB_X), 1);
    EXPECT_EQ(zruGetInteger(ZRU_SCREEN_GRAB_HEIGHT), 4);

    // The size is stored at once and GLUT is asked for it; the grab buffers
    // go, whether or not there were any.
    for (bool withBuffers : {true, false}) {
        if (withBuffers) {
            // Buffers exist in the first pass only; the second shows the set also works when there
            // are none.
            zruScreenGrabBuffer = static_cast<unsigned char*>(std::malloc(32));
            zruScreenGrabFlipper = static_cast<unsigned char*>(std::malloc(32));
        }
        // Cleared so that the reshape is the only call left to check.
        glDouble::clearCalls();
        const int size[2] = {800, 600};
        zruSetIntegerv(ZRU_WINDOW_SIZE, size);
        EXPECT_EQ(zruGetInteger(ZRU_WINDOW_WIDTH), 800);
        EXPECT_EQ(zruGetInteger(ZRU_WINDOW_HEIGHT), 600);
        EXPECT_EQ(zruScreenGrabBuffer, nullptr);
        EXPECT_EQ(zruScreenGrabFlipper, nullptr);
        ASSERT_EQ(glDouble::calls().size(), 1u);
        EXPECT_EQ(glDouble::calls()[0].name, "glutReshapeWindow");
        EXPECT_EQ(glDouble::calls()[0].args, (std::vector<double>{800, 600}));
    }
}

// A size the window system cannot take is refused whole: two lines at level
// 2, no setting changes, GLUT is not asked and the grab buffers stay.
TEST_F(StateInterface, RefusesAWindowSizeTheWindowSystemCannotTake)
{
    // Each pair has at least one side outside 1 to 32767; the INT_MIN and INT_MAX pairs test the
    // far ends of the int range.
    const int refused[][2] = {
        {0, 600},     {800, 0},     {-1, 600},          {800, -5},
        {32768, 600}, {800, 32768}, {INT_MIN, INT_MAX}, {INT_MAX, 1},
    };
    // A buffer is present so that a refused size can be seen to keep it.
    zruScreenGrabBuffer = static_cast<unsigned char*>(std::malloc(32));
    for (const auto& size : refused) {
        const std::vector<int> before = snapshot();
        glDouble::clearCalls();
        CaptureStderr();
        zruSetIntegerv(ZRU_WINDOW_SIZE, size);
        // The second line repeats the code's number and both values as given.
        EXPECT_EQ(GetCapturedStderr(), "Bad parameter passed to zruSetIntegerv\n"
                                       "ZRU_WINDOW_SIZE (24) takes a width and height from 1 to 32767 "
                                       "pixels, not " +
                                           std::to_string(size[0]) + " x " + std::to_string(size[1]) + "\n");
        EXPECT_EQ(snapshot(), before) << size[0] << " x " << size[1];
        EXPECT_TRUE(glDouble::calls().empty());
        EXPECT_NE(zruScreenGrabBuffer, nullptr);
    }
    // Silent below level 2, and still refused.
    zruDebugLevel = 1;
    // At level 1 the refusal prints nothing; the width keeps the nonzero value SetUp gave it.
    CaptureStderr();
    zruSetIntegerv(ZRU_WINDOW_SIZE, refused[0]);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_NE(zruWindowWidth, 0);

    // The ends of the range are taken.
    zruDebugLevel = 3;
    // Both ends are taken; after the first pass the buffer is already gone, and it must stay null.
    for (const int side : {1, 32767}) {
        const int size[2] = {side, side};
        glDouble::clearCalls();
        CaptureStderr();
        zruSetIntegerv(ZRU_WINDOW_SIZE, size);
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_EQ(zruWindowHeight, side);
        EXPECT_EQ(glDouble::callNames(), std::vector<std::string>{"glutReshapeWindow"});
        EXPECT_EQ(zruScreenGrabBuffer, nullptr);
    }
}

// A frame rate outside 0 to ZRU_MAX_FRAME_RATE is refused with the values;
// the ends are taken.
TEST_F(StateInterface, RefusesAFrameRateOutsideItsRange)
{
    // A known earlier rate, so a refusal can be seen to keep it.
    zruFrameRate = 30;
    for (const int rate : {-1, ZRU_MAX_FRAME_RATE + 1, INT_MIN, INT_MAX}) {
        CaptureStderr();
        zruSetIntegerv(ZRU_FRAME_RATE, &rate);
        EXPECT_EQ(GetCapturedStderr(),
                  "Bad parameter passed to zruSetIntegerv\n"
                  "ZRU_FRAME_RATE (43) takes 0 (continuous) to 1000 frames per second, not " +
                      std::to_string(rate) + "\n");
        EXPECT_EQ(zruFrameRate, 30);
    }
    for (const int rate : {0, ZRU_MAX_FRAME_RATE}) {
        CaptureStderr();
        zruSetIntegerv(ZRU_FRAME_RATE, &rate);
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_EQ(zruGetInteger(ZRU_FRAME_RATE), rate);
    }
    EXPECT_TRUE(glDouble::calls().empty()); // it takes effect at the next frame, not here
}

TEST_F(StateInterface, RefusesAZeroTimeStepAndANullArray)
{
    zruTimeStep = 4;
    struct Case {
        short code;
        const int* values;
        const char* message;
    };
    const int zero = 0;
    int room[4] = {};
    // A null array is refused for a one-value code and a two-value code alike, and a time step of
    // zero is refused too.
    const Case cases[] = {
        {ZRU_TIME_STEP, &zero, "Bad parameter passed to zruSetIntegerv\n"},
        {ZRU_TIME_STEP, nullptr, "Bad parameter passed to zruSetIntegerv\n"},
        {ZRU_WINDOW_SIZE, nullptr, "Bad parameter passed to zruSetIntegerv\n"},
    };
    for (const Case& c : cases) {
        const std::vector<int> before = snapshot();
        CaptureStderr();
        zruSetIntegerv(c.code, c.values);
        EXPECT_EQ(GetCapturedStderr(), c.message) << c.code;
        EXPECT_EQ(snapshot(), before);
    }
    CaptureStderr();
    // A get into a null array is also refused, with the getter's own message.
    zruGetIntegerv(ZRU_TIME_STEP, nullptr);
    EXPECT_EQ(GetCapturedStderr(), "Bad parameter passed to zruGetIntegerv\n");
    EXPECT_TRUE(glDouble::calls().empty());

    // Only zero is refused: a negative step is stored and read back as it is.
    const int negative = -3; // gives negative times, but is no error
    zruSetIntegerv(ZRU_TIME_STEP, &negative);
    zruGetIntegerv(ZRU_TIME_STEP, room);
    EXPECT_EQ(room[0], -3);
}
