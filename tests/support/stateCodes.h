// SPDX-License-Identifier: Zlib
// The reference table of the integer state interface, for the unit and fuzz
// tests: every code that zruGetIntegerv or zruSetIntegerv accepts, written
// here apart from the framework's own table so that the tests check one
// against the other. Every other code from -32768 to 32767 is refused by both.
// tests/fuzz/makeSeeds.py reads the names from this file: keep one entry a
// line, each starting with STATE_CODE(<name>).
#ifndef ZRU_TEST_STATE_CODES_H
#define ZRU_TEST_STATE_CODES_H

#include "zru.h"

#include <cstddef>

struct StateCodeEntry {
    short code;       // the constant of zru.h
    const char* name; // its name there
    int count;        // how many ints Get writes and Set reads
    bool get;         // accepted by zruGetIntegerv
    bool set;         // accepted by zruSetIntegerv
    int* settings[4]; // the settings it reads or writes, in array order
};

// The code and its name.
#define STATE_CODE(name) (name), #name

// clang-format off
inline constexpr StateCodeEntry stateCodeTable[] = {
    {STATE_CODE(ZRU_DEBUG_LEVEL),            1, true, true,  {&zruDebugLevel}},
    {STATE_CODE(ZRU_WINDOW_WIDTH),           1, true, false, {&zruWindowWidth}},
    {STATE_CODE(ZRU_WINDOW_HEIGHT),          1, true, false, {&zruWindowHeight}},
    {STATE_CODE(ZRU_WINDOW_SIZE),            2, true, true,  {&zruWindowWidth, &zruWindowHeight}},
    {STATE_CODE(ZRU_SCREEN_GRAB_QUALITY),    1, true, true,  {&zruScreenGrabQuality}},
    {STATE_CODE(ZRU_SCREEN_GRAB_FORMAT),     1, true, true,  {&zruScreenGrabFormat}},
    {STATE_CODE(ZRU_SCREEN_GRAB_X),          1, true, true,  {&zruScreenGrabX}},
    {STATE_CODE(ZRU_SCREEN_GRAB_Y),          1, true, true,  {&zruScreenGrabY}},
    {STATE_CODE(ZRU_SCREEN_GRAB_WIDTH),      1, true, true,  {&zruScreenGrabWidth}},
    {STATE_CODE(ZRU_SCREEN_GRAB_HEIGHT),     1, true, true,  {&zruScreenGrabHeight}},
    {STATE_CODE(ZRU_SCREEN_GRAB_RECT),       4, true, true,  {&zruScreenGrabX, &zruScreenGrabY, &zruScreenGrabWidth, &zruScreenGrabHeight}},
    {STATE_CODE(ZRU_TIME_STEP),              1, true, true,  {&zruTimeStep}},
    {STATE_CODE(ZRU_FRAME_RATE),             1, true, true,  {&zruFrameRate}},
    {STATE_CODE(ZRU_VIDEO_WIDTH),            1, true, false, {&zruVideoWidth}},
    {STATE_CODE(ZRU_VIDEO_HEIGHT),           1, true, false, {&zruVideoHeight}},
    {STATE_CODE(ZRU_VIDEO_SIZE),             2, true, false, {&zruVideoWidth, &zruVideoHeight}},
    {STATE_CODE(ZRU_VIDEO_ARRAY_WIDTH),      1, true, true,  {&zruVideoArrayWidth}},
    {STATE_CODE(ZRU_VIDEO_ARRAY_HEIGHT),     1, true, true,  {&zruVideoArrayHeight}},
    {STATE_CODE(ZRU_VIDEO_ARRAY_SIZE),       2, true, true,  {&zruVideoArrayWidth, &zruVideoArrayHeight}},
    {STATE_CODE(ZRU_VIDEO_FPS),              1, true, true,  {&zruVideoFPS}},
    {STATE_CODE(ZRU_VIDEO_PROXY_COUNT),      1, true, true,  {&zruVideoProxyCount}},
    {STATE_CODE(ZRU_VIDEO_PROXY_RAW_WIDTH),  1, true, true,  {&zruVideoProxyRawWidth}},
    {STATE_CODE(ZRU_VIDEO_PROXY_RAW_HEIGHT), 1, true, true,  {&zruVideoProxyRawHeight}},
};
// clang-format on

#undef STATE_CODE

// Every value a short can take, so every code a caller can pass.
constexpr int possibleStateCodes = 65536;

// The entry of code, or nullptr for a refused code.
inline const StateCodeEntry* findStateCodeEntry(int code)
{
    for (const StateCodeEntry& entry : stateCodeTable) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

// How many codes Get (or Set) accepts.
constexpr int acceptedStateCodes(bool forSet)
{
    int accepted = 0;
    for (const StateCodeEntry& entry : stateCodeTable) {
        accepted += (forSet ? entry.set : entry.get) ? 1 : 0;
    }
    return accepted;
}

#endif // ZRU_TEST_STATE_CODES_H
