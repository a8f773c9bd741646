#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Fault review: does each small change of behaviour that a careful reviewer
# might make to the framework, the demo or the launcher make a fast test fail?
#
#   scripts/fault-review.sh [--no-pixels] [--keep] [WORD...]
#
# Each change of the table below is one exact text replaced in one source
# file. The tree (tracked and new files, as they are now) is copied to a
# scratch directory under /tmp; the working tree is never touched. The copy is
# built once, its fast tests must pass, and then each change in turn is
# applied, built incrementally in the same build directory, run against the
# fast tests and reverted. The fast tests are the programs on the recording
# double (unit, launcher, sketch pad, long-run) and, unless --no-pixels, the
# petal scene in real pixels on a private Xvfb display. A change that makes
# any of them fail, crash or hang (60 s each) is caught; the others survived,
# and the list of them is the point of the review. WORDs run only the changes
# whose row contains one of them. --keep leaves the scratch copy.
# A tool for developers, not part of CI; it takes some minutes on 2 cores.
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "$0")/.." && pwd)
pixels=1
keep=0
only=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --no-pixels) pixels=0; shift ;;
        --keep) keep=1; shift ;;
        -*) echo "fault-review.sh: unknown option $1" >&2; exit 2 ;;
        *) only+=("$1"); shift ;;
    esac
done

"$root/scripts/ensure-packages.sh" build headless >/dev/null

# The changes: file @@ old text @@ new text @@ the fault it models. In the
# texts, \n stands for a line break and (nothing) for no text; the old text
# must occur exactly once.
changes=$(cat <<'TABLE'
zru/main.cpp @@ glutInitDisplayMode(static_cast<unsigned int>(zruDisplayMode)); @@ glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE); @@ the display-mode setting is ignored
zru/main.cpp @@     glutFullScreen();\n    glutReshapeFunc(reshape); @@     glutReshapeFunc(reshape); @@ the window does not open full screen
zru/main.cpp @@ glEnable(GL_BLEND); @@ glDisable(GL_BLEND); @@ no blending: the squares are not translucent
zru/main.cpp @@ glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); @@ glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); @@ the wrong blend function
zru/stateTable.h @@ ROW(zruDebugLevel, 0, 3) @@ ROW(zruDebugLevel, 0, 2) @@ the default debug level
zru/stateTable.h @@ ROW(zruVideoFPS, 0, 15) @@ ROW(zruVideoFPS, 0, 30) @@ a default setting
zru/stateTable.h @@ ROW(zruScreenFov, 0.0f, 60.0f) @@ ROW(zruScreenFov, 0.0f, 45.0f) @@ the default field of view
zru/stateTable.h @@ ROW(zruWindowClear, false, true) @@ ROW(zruWindowClear, false, false) @@ frames do not clear by default
zru/main.cpp @@     zruWindowWidth = width;\n    zruWindowHeight = height;\n} @@     zruWindowWidth = height;\n    zruWindowHeight = width;\n} @@ the core reshape callback swaps width and height
zru/main.cpp @@ static const int closedSize[2] = {100, 100}; @@ static const int closedSize[2] = {100, 10}; @@ zruClose shrinks to the wrong size
zru/main.cpp @@ windDownCount = 5; @@ windDownCount = 4; @@ the exit comes on the fourth idle pass
zru/main.cpp @@ if (windDownCount == 1) {\n        std::exit(0); @@ if (windDownCount == 1) {\n        std::exit(1); @@ the wind-down exits with status 1
zru/main.cpp @@ if (windDownCount == 1) {\n        std::exit(0); @@ if (windDownCount <= 1) {\n        std::exit(0); @@ an idle pass exits with no wind-down pending
zru/main.cpp @@ if (level <= zruDebugLevel) { @@ if (level < zruDebugLevel) { @@ a message at the debug level itself is not written
zru/main.cpp @@ std::exit(-1); @@ std::exit(1); @@ the fatal diagnostic's exit status
zru/main.cpp @@ message != nullptr ? message : "(null message)" @@ message != nullptr ? message : "" @@ a null message writes an empty line
zru/main.cpp @@ if (entry == nullptr || values == nullptr) { @@ if (entry == nullptr) { @@ Get with a null array is not refused
zru/main.cpp @@ !entry->settable || @@ (nothing) @@ Set writes read-only codes
zru/main.cpp @@ (code == ZRU_TIME_STEP && values[0] == 0) @@ (code == ZRU_TIME_STEP && values[0] < 0) @@ a zero time step is accepted, a negative one refused
zru/main.cpp @@         zruScreenGrabFlipper = nullptr;\n    } @@     } @@ a Set of the window size leaves a freed buffer behind
zru/main.cpp @@ (!isWindowSide(values[0]) || !isWindowSide(values[1])) @@ (!isWindowSide(values[0])) @@ a window height the window system refuses is accepted
zru/zruInternal.h @@ return pixels >= 1 && pixels <= zruMaxWindowSide; @@ return pixels >= 0 && pixels <= zruMaxWindowSide; @@ a zero window side is accepted
zru/zrApp.cpp @@ const int size[2] = {windowSide(aaWinW), windowSide(aaWinH)}; @@ const int size[2] = {aaWinW, aaWinH}; @@ F1 on a tiny screen asks for a size the window system refuses
zru/main.cpp @@     lastFrameHeight = 0;\n    tela = initialTelaView;\n @@     lastFrameHeight = 0;\n @@ the reset keeps the view cache of the last window size
zru/main.cpp @@     ZRU_INTERNAL_STATE(ZRU_RESET_ROW)\n @@ (nothing) @@ the reset keeps the application layer's variables (the frame extents F1 noted, ...)
zru/main.cpp @@ {ZRU_WINDOW_SIZE, true, 2, {&zruWindowWidth, &zruWindowHeight}}, @@ {ZRU_WINDOW_SIZE, true, 1, {&zruWindowWidth}}, @@ the window size code takes one value
zru/main.cpp @@ {ZRU_VIDEO_SIZE, false, 2, @@ {ZRU_VIDEO_SIZE, true, 2, @@ a read-only code becomes settable
zru/main.cpp @@ {ZRU_VIDEO_PROXY_RAW_HEIGHT, true, 1, {&zruVideoProxyRawHeight}}, @@ {ZRU_VIDEO_PROXY_RAW_HEIGHT, true, 1, {&zruVideoProxyRawWidth}}, @@ a code reaches the wrong setting
zru/main.cpp @@ return values[0]; @@ return values[1]; @@ zruGetInteger returns the second value
zru/main.cpp @@ if (frameDepth > 10) { @@ if (frameDepth >= 10) { @@ the deep-frame warning comes one frame early
zru/main.cpp @@ glViewport(0, 0, zruWindowWidth, zruWindowHeight); @@ glViewport(0, 0, zruWindowHeight, zruWindowWidth); @@ the viewport swaps width and height
zru/main.cpp @@ if (frameDepth <= 0) { @@ if (frameDepth < 0) { @@ an unpaired close is not refused
zru/main.cpp @@         glutSwapBuffers(); @@ (nothing) @@ the top-level close does not swap
zru/main.cpp @@ view.nearPlane = static_cast<float>(view.eyeDistance * 0.1); @@ view.nearPlane = static_cast<float>(view.eyeDistance * 0.01); @@ the near plane
zru/main.cpp @@ view.farPlane = static_cast<float>(view.eyeDistance * 10.0); @@ view.farPlane = static_cast<float>(view.eyeDistance * 100.0); @@ the far plane
zru/main.cpp @@ fovDegrees * pi * (1.0 / 360.0) @@ fovDegrees * pi * (1.0 / 180.0) @@ the full angle taken for the half angle
zru/main.cpp @@ (zruWindowHeight != lastFrameHeight || zruWindowWidth != lastFrameWidth) @@ (zruWindowWidth != lastFrameWidth) @@ a height-only resize keeps a stale view
zru/main.cpp @@ glDepthFunc(GL_LEQUAL); @@ glDepthFunc(GL_LESS); @@ the depth test
zru/main.cpp @@ if (topLevel && zruWindowClear) { @@ if (zruWindowClear) { @@ nested frames clear the picture
zru/main.cpp @@ zruWindowBgColor[2], 1.0f); @@ zruWindowBgColor[2], 0.0f); @@ the clear colour's alpha
zru/main.cpp @@ tela.eyeDistance, 0.0f}; @@ tela.eyeDistance, 1.0f}; @@ a positional light instead of one from the eye's direction
zru/main.cpp @@ 0.0, 1.0, 0.0);                                    // up @@ 0.0, -1.0, 0.0); // up @@ the picture upside down
zru/main.cpp @@     glEnable(GL_COLOR_MATERIAL);\n @@ (nothing) @@ no colour material
zru/misc.cpp @@ zruTimeStep != 0 ? zruTimeStep : 1; @@ zruTimeStep > 0 ? zruTimeStep : 1; @@ a negative time step counts as 1
zru/misc.cpp @@ if (saturation == 0.0f) { @@ if (saturation <= 0.0f) { @@ a negative saturation turns grey
zru/misc.cpp @@ glColor4f(brightness, brightness, brightness, alpha); @@ glColor4f(brightness, brightness, brightness, 1.0f); @@ grey ignores alpha
zru/misc.cpp @@ (h - std::floor(h)) * 6.0 @@ (h - std::trunc(h)) * 6.0 @@ negative hues are not wrapped
zru/misc.cpp @@ b * (1.0 - s * f) @@ b * (1.0 - f) @@ one channel ignores the saturation
zru/misc.cpp @@ case 0: glColor4f(brightness, t, p, alpha); @@ case 0: glColor4f(t, brightness, p, alpha); @@ a channel swap in sector 0
zru/misc.cpp @@ case 1: glColor4f(q, brightness, p, alpha); @@ case 1: glColor4f(brightness, q, p, alpha); @@ a channel swap in sector 1
zru/misc.cpp @@ case 2: glColor4f(p, brightness, t, alpha); @@ case 2: glColor4f(p, t, brightness, alpha); @@ a channel swap in sector 2
zru/misc.cpp @@ case 3: glColor4f(p, q, brightness, alpha); @@ case 3: glColor4f(q, p, brightness, alpha); @@ a channel swap in sector 3
zru/misc.cpp @@ case 4: glColor4f(t, p, brightness, alpha); @@ case 4: glColor4f(p, t, brightness, alpha); @@ a channel swap in sector 4
zru/misc.cpp @@ default: glColor4f(brightness, p, q, alpha); @@ default: glColor4f(brightness, q, p, alpha); @@ a channel swap in sector 5
zru/misc.cpp @@ if (!(h6 >= 0.0f && h6 < 6.0f)) { @@ if (!(h6 >= 0.0f && h6 <= 6.0f)) { @@ a hue rounded up to 6 is taken for a sector
zru/zrApp.cpp @@ return windowId >= 1 && windowId < appSlots; @@ return windowId >= 0 && windowId < appSlots; @@ window 0 gets an application slot
zru/zrApp.cpp @@ static_cast<float>(size[0]), static_cast<float>(size[1]) @@ static_cast<float>(size[1]), static_cast<float>(size[0]) @@ selfStart swaps width and height
zru/zrApp.cpp @@ setFocus(true); @@ setFocus(false); @@ selfStart does not take the focus
zru/zrApp.cpp @@ W(100.0f), H(100.0f) @@ W(100.0f), H(10.0f) @@ a new object's height
zru/zrApp.cpp @@ aaGrabCount = -1; @@ aaGrabCount = 0; @@ construction resets a module flag wrongly
zru/zrApp.cpp @@ x < W && y < H; @@ x <= W && y < H; @@ pointInside takes the right edge in
zru/zrApp.cpp @@ if (key == 27) { // Esc @@ if (key == 13) { // Esc @@ Esc does not close, Enter does
zru/zrApp.cpp @@ aaWinX = 35; @@ aaWinX = 30; @@ the first window's position
zru/zrApp.cpp @@ static_cast<long long>(zruWindowHeight) - 90 @@ static_cast<long long>(zruWindowHeight) - 70 @@ the first window's height
zru/zrApp.cpp @@             aahaveShrunk = 1;\n @@ (nothing) @@ every F1 recomputes the first window
zru/zrApp.cpp @@ aaWinH = truncToInt(H); @@ aaWinH = truncToInt(W); @@ the saved window takes its width for its height
zru/zrApp.cpp @@ x -= aaPlaceKnown != 0 ? aaPlaceX : aaFrameLeft; @@ x -= aaPlaceKnown != 0 ? aaPlaceX : 0; @@ the window comes back shifted by its frame
zru/zrApp.cpp @@ if (aaLanding != aaLandWindow) { @@ if (true) { @@ an F1 while a window is on its way saves the in-between geometry
zru/zrApp.cpp @@ if (wantX != place.x || wantY != place.y) { @@ if (false) { @@ a window manager that places the content is never corrected
zru/zrApp.cpp @@ zruGetInteger(ZRU_WINDOW_WIDTH) != 0 @@ zruGetInteger(ZRU_WINDOW_HEIGHT) != 0 @@ drawing waits for a height instead of a width
zru/zrApp.cpp @@         app->draw();\n        zruCloseTelaFrame(); @@         zruCloseTelaFrame();\n        app->draw(); @@ the application draws outside its frame
zru/zrApp.cpp @@     if (state == GLUT_DOWN) { @@     aaLastMouseButton = button;\n    if (state == GLUT_DOWN) { @@ button handlers see the new button as the last one
zru/zrApp.cpp @@ static_cast<long long>(windowHeight) - 1 - y @@ static_cast<long long>(windowHeight) - y @@ mouse y off by one
zru/zrApp.cpp @@ flipMouseY(y, zruWindowHeight), aaLastMouseButton); @@ flipMouseY(y, zruWindowHeight), GLUT_LEFT_BUTTON); @@ drags always report the left button
zru/zrApp.cpp @@     glutPostRedisplay();\n}\n\nvoid zru::frame_timer_cb @@ }\n\nvoid zru::frame_timer_cb @@ idle asks for no display pass: the picture stands still
zru/zrApp.cpp @@ app->keyDown(static_cast<char>(key)); @@ app->keyDown(static_cast<char>(key & 0x7f)); @@ keys above 127 lose their top bit
zru/zrApp.cpp @@         zruWindowWidth = width;\n        zruWindowHeight = height;\n        app->resize @@         app->resize @@ the application's reshape does not store the window size
zru/zrApp.cpp @@ if (std::isnan(value)) {\n        return 0; @@ if (std::isnan(value)) {\n        return -1; @@ NaN sizes truncate to -1
zru/zrApp.cpp @@     glutPassiveMotionFunc(passive_motion_cb);\n    glutIdleFunc(idle_cb);\n @@     glutPassiveMotionFunc(passive_motion_cb);\n @@ no idle callback: the picture stands still
zru/zrApp.cpp @@ aaFrameTop = frameExtent(GLUT_WINDOW_HEADER_HEIGHT); @@ aaFrameTop = frameExtent(GLUT_WINDOW_BORDER_WIDTH); @@ the title bar's height taken from the border
zru/text.cpp @@     zrutCurrentFont = -1;\n    zruTextInited = true; @@     zrutCurrentFont = 0;\n    zruTextInited = true; @@ the font registry starts with a current font
zru/text.cpp @@ slot < slotCount; ++slot) { @@ slot < slotCount - 1; ++slot) { @@ the font registry's last slot is not emptied
petalDemo/petalDemo.cpp @@ constexpr float degreesPerTick = 0.0025f; @@ constexpr float degreesPerTick = 0.025f; @@ the petals turn ten times too fast
petalDemo/petalDemo.cpp @@ constexpr int passes = 9; @@ constexpr int passes = 8; @@ one pass of petals missing
petalDemo/petalDemo.cpp @@ {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, @@ {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, @@ two turns of a pass in the wrong order
petalDemo/petalDemo.cpp @@ zruColorHsb(*passHue, 0.8f, 0.8f, 0.15f); @@ zruColorHsb(*passHue, 0.8f, 0.8f, 0.3f); @@ the petals' alpha
petalDemo/petalDemo.cpp @@ glTranslatef(1200.0f, 1000.0f, 0.0f); @@ glTranslatef(1000.0f, 1200.0f, 0.0f); @@ the figure's centre
petalDemo/petalDemo.cpp @@ fuzz * 0.025f + 0.2 @@ fuzz * 0.025f + 0.25 @@ the petals' first hue
petalDemo/petalDemo.cpp @@ fuzz * 100.0f * 0.125f @@ fuzz * 100.0f * 0.1f @@ the spacing of the passes
petalDemo/petalDemo.cpp @@     glRotatef(t, 1.0f, 0.0f, 0.0f);\n @@ (nothing) @@ the first turn about x is missing
petalDemo/petalDemo.cpp @@     glDisable(GL_DEPTH_TEST);\n @@ (nothing) @@ depth testing stays on: petals hide each other
petalDemo/petalDemo.cpp @@ epoch(static_cast<float>(zruCurrentTimeMillis())) @@ epoch(0.0f) @@ the animation's zero point is not the object's creation
petalDemo/petalDemo.cpp @@     glVertex3f(x, 15.0f, -15.0f); @@     glVertex3f(x, 15.0f, -5.0f); @@ one corner of every petal
petalDemo/makeApp.cpp @@ const char my_type[4] = "App"; @@ const char my_type[4] = "Apq"; @@ the type tag
launcher/main.cpp @@     zruOpen();\n    zrApp* a = makeApp(); @@     zrApp* a = makeApp();\n    zruOpen(); @@ the launcher makes the application before opening the framework
TABLE
)

work=$(mktemp -d /tmp/zru-fault-review.XXXXXX)
finish() {
    if [[ $keep -eq 1 ]]; then
        echo "fault-review.sh: scratch copy kept in $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT

# The copy: every tracked and new file, as it is in the working tree.
mkdir -p "$work/src"
(cd "$root" && git ls-files --cached --others --exclude-standard -z |
    tar --null --files-from=- -cf -) | tar -xf - -C "$work/src"
src=$work/src
build=$work/build

programs=(zru_unit_tests zru_launcher_tests sketchPad_unit_tests zru_long_run_tests)
targets=("${programs[@]}")
[[ $pixels -eq 1 ]] && targets+=(zru_pixel_tests)

build_tests() {
    cmake --build "$build" -j2 --target "${targets[@]}" >"$work/build.log" 2>&1
}

# Runs the fast tests; prints the first one that fails and returns 1, or
# returns 0 when all pass.
run_tests() {
    local program path
    for program in "${programs[@]}"; do
        path=$(find "$build/tests" -type f -name "$program" | head -n 1)
        if ! timeout 60 "$path" --gtest_brief=1 >"$work/test.log" 2>&1; then
            echo "$program"
            return 1
        fi
    done
    if [[ $pixels -eq 1 ]]; then
        path=$(find "$build/tests" -type f -name zru_pixel_tests | head -n 1)
        if ! timeout 60 "$src/tests/tools/xsession.sh" --size 1024x768 -- "$path" --gtest_brief=1 \
            >"$work/test.log" 2>&1; then
            echo "zru_pixel_tests"
            return 1
        fi
    fi
    return 0
}

# Replaces the one occurrence of old by new in file; fails when old does not
# occur exactly once.
apply_change() {
    python3 - "$@" <<'PY'
import sys
path, old, new = sys.argv[1:]
old, new = (t.replace("\\n", "\n") for t in (old, new))
new = "" if new == "(nothing)" else new
text = open(path).read()
if text.count(old) != 1:
    sys.exit(1)
open(path, "w").write(text.replace(old, new))
PY
}

echo "fault-review.sh: building the scratch copy in $work"
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZRU_BUILD_TEST_APPS=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 1; }
build_tests || { cat "$work/build.log" >&2; exit 1; }
if failed=$(run_tests); then :; else
    echo "fault-review.sh: the unchanged tree fails $failed; fix that first" >&2
    cat "$work/test.log" >&2
    exit 1
fi

total=0
caught=0
survivors=()
unbuilt=()
stale=()
while IFS= read -r line; do
    [[ -n "$line" ]] || continue
    if [[ ${#only[@]} -gt 0 ]]; then
        wanted=0
        for word in "${only[@]}"; do
            [[ "$line" == *"$word"* ]] && wanted=1
        done
        [[ $wanted -eq 1 ]] || continue
    fi
    file=$(awk -F ' @@ ' '{print $1}' <<<"$line")
    old=$(awk -F ' @@ ' '{print $2}' <<<"$line")
    new=$(awk -F ' @@ ' '{print $3}' <<<"$line")
    what=$(awk -F ' @@ ' '{print $4}' <<<"$line")
    total=$((total + 1))
    cp "$src/$file" "$work/original"
    if ! apply_change "$src/$file" "$old" "$new"; then
        stale+=("$file: $what")
        printf '%3d  STALE     %s: %s (the old text is not in the file once)\n' "$total" "$file" "$what"
        continue
    fi
    if ! build_tests; then
        unbuilt+=("$file: $what")
        printf '%3d  NO BUILD  %s: %s\n' "$total" "$file" "$what"
    elif failed=$(run_tests); then
        survivors+=("$file: $what")
        printf '%3d  SURVIVED  %s: %s\n' "$total" "$file" "$what"
    else
        caught=$((caught + 1))
        printf '%3d  caught    %s: %s (%s)\n' "$total" "$file" "$what" "$failed"
    fi
    cp "$work/original" "$src/$file"
done <<<"$changes"
# Leave the build as the tree is, for --keep.
build_tests || true

echo
echo "fault-review.sh: $total changes, $caught caught, ${#survivors[@]} survived," \
    "${#unbuilt[@]} did not build, ${#stale[@]} stale"
for s in "${survivors[@]}"; do
    echo "  survived: $s"
done
for s in "${unbuilt[@]}" "${stale[@]}"; do
    echo "  not run:  $s"
done
