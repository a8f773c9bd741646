// SPDX-License-Identifier: Zlib
// The framework's variables in one table. Each row names a variable, its value
// when the process starts and, for the settings, the value zruOpen gives it
// (`keep`: zruOpen leaves it alone). The definitions, zruOpen's defaults, the
// return to the start-up state and the test of that return are all made from
// these rows, so a variable added here is defined, defaulted, reset and
// tested at once. Its declaration, with its documentation, stays in zru.h
// (settings) or zruInternal.h (the application layer).
//
// Values: a scalar; `{}` for an array of zeros; a string literal for text.
#ifndef ZRU_STATE_TABLE_H
#define ZRU_STATE_TABLE_H

#include <cstddef>
#include <cstring>
#include <type_traits>

// ROW(name, at process start, after zruOpen), in the order zruOpen assigns them.
// clang-format off
#define ZRU_SETTINGS(ROW)                                              \
    ROW(zruDisplayMode, GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH, keep)     \
    ROW(zruWindowWidth, 0, 0)                                          \
    ROW(zruWindowHeight, 0, 0)                                         \
    ROW(zruResourceLocation, "", "C:/zrWindow/")                       \
    ROW(zruDebugLevel, 0, 3)                                           \
    ROW(zruDebugStr, nullptr, newDiagnosticBlock())                    \
    ROW(zruWindowClear, false, true)                                   \
    ROW(zruWindowBgColor, {}, {})                                      \
    ROW(zruVideoOpened, false, false)                                  \
    ROW(zruVideoMirrorImage, false, false)                             \
    ROW(zruVideoProxyCount, 0, -1)                                     \
    ROW(zruVideoProxyRepeating, false, false)                          \
    ROW(zruVideoProxyRawWidth, 0, 0)                                   \
    ROW(zruVideoProxyRawHeight, 0, 0)                                  \
    ROW(zruVideoFPS, 0, 15)                                            \
    ROW(zruTesselator, nullptr, nullptr)                               \
    ROW(zruTextInited, false, true) /* as zruTextInit leaves it */      \
    ROW(zruScreenNear, 0.0f, 1.5f)                                     \
    ROW(zruScreenFar, 0.0f, 20.0f)                                     \
    ROW(zruScreenFov, 0.0f, 60.0f)                                     \
    ROW(zruScreenGrabQuality, 0, 100)                                  \
    /* forgotten, not released, by zruOpen: nothing has allocated them */ \
    ROW(zruScreenGrabBuffer, nullptr, nullptr)                         \
    ROW(zruScreenGrabFlip, false, true)                                \
    ROW(zruScreenGrabFlipper, nullptr, nullptr)                        \
    ROW(zruScreenGrabFormat, 0, 40)                                    \
    ROW(zruScreenGrabX, 0, 0)                                          \
    ROW(zruScreenGrabY, 0, 0)                                          \
    ROW(zruScreenGrabWidth, 0, 0)                                      \
    ROW(zruScreenGrabHeight, 0, 0)                                     \
    ROW(zruFrameRate, 0, 0)                                            \
    ROW(zruTimeStep, 1, keep)                                          \
    ROW(zruVideoWidth, 0, keep)                                        \
    ROW(zruVideoHeight, 0, keep)                                       \
    ROW(zruVideoArrayWidth, 0, keep)                                   \
    ROW(zruVideoArrayHeight, 0, keep)

// ROW(name, at process start, after zruOpen): the variables of namespace zru.
#define ZRU_INTERNAL_STATE(ROW)                                        \
    ROW(frameDepth, 0, 0)                                              \
    ROW(apps, {}, keep)                                                \
    ROW(aafullScreen, 1, keep) /* zruOpen makes the window full screen */ \
    ROW(aahaveShrunk, 0, keep)                                         \
    ROW(aaWinX, 0, keep)                                               \
    ROW(aaWinY, 0, keep)                                               \
    ROW(aaWinW, 0, keep)                                               \
    ROW(aaWinH, 0, keep)                                               \
    ROW(aaFrameLeft, 0, keep)                                          \
    ROW(aaFrameTop, 0, keep)                                           \
    ROW(aaLanding, aaLandFullScreen, keep) /* zruOpen asks for it */    \
    ROW(aaLandingTries, 0, keep)                                       \
    ROW(aaAskX, 0, keep)                                               \
    ROW(aaAskY, 0, keep)                                               \
    ROW(aaAskedFrame, 0, keep)                                         \
    ROW(aaPlaceKnown, 0, keep)                                         \
    ROW(aaPlaceX, 0, keep)                                             \
    ROW(aaPlaceY, 0, keep)                                             \
    ROW(aaFullScreenAtOrigin, 0, keep)                                 \
    ROW(aafullWidth, 0, keep)                                          \
    ROW(aafullHeight, 0, keep)                                         \
    ROW(aaLastMouseButton, 0, keep)                                    \
    ROW(aaGrabCount, 0, keep)                                          \
    ROW(aaValidWindowSize, 0, keep)                                    \
    ROW(aaModifiers, 0, keep)                                          \
    ROW(aaPacedRate, 0, keep)                                          \
    ROW(aaPacingRound, 0, keep)                                        \
    ROW(aaNextFrameAt, 0.0, keep)
// clang-format on

namespace zru {
namespace table {

// zruOpen leaves the variable alone.
struct Keep {};
constexpr Keep keep{};

// Assignment from a table value: a scalar; `{}` (which arrives as a
// value-initialised null) for an array of zeros; a string literal for text,
// cut to fit and always terminated.
template <class T, class V, class = std::enable_if_t<!std::is_array_v<T> && !std::is_same_v<V, Keep>>>
void assign(T& variable, const V& value)
{
    variable = value;
}
template <class T, std::size_t N>
void assign(T (&variable)[N], std::nullptr_t)
{
    std::memset(variable, 0, sizeof variable);
}
template <std::size_t N>
void assign(char (&variable)[N], const char* text)
{
    std::strncpy(variable, text, N - 1);
    variable[N - 1] = '\0';
}
template <class T>
void assign(T& /*variable*/, Keep)
{
}

} // namespace table
} // namespace zru

// A definition at the start value (`= {{}}` zero-fills an array). The name is
// a declarator here, which parentheses would not improve.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define ZRU_DEFINE_ROW(name, start, open) decltype(name) name = {start};
// zruOpen's assignment of one row, and the return to its start value.
#define ZRU_OPEN_ROW(name, start, open) ::zru::table::assign(name, open);
#define ZRU_RESET_ROW(name, start, open) ::zru::table::assign(name, start);

#endif // ZRU_STATE_TABLE_H
