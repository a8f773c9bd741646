#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Installs the Debian packages of the named groups that are not installed yet.
#
#   scripts/ensure-packages.sh <group>...
#
# Packages already installed are left alone; `apt-get update` runs once, and
# only when something has to be installed. Needs root (or sudo) only then.
# A held apt/dpkg lock is waited for, at most ZRU_APT_LOCK_TIMEOUT seconds.
# Run with no group to list the groups.
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

declare -A groups=(
    # Compiler, CMake, GLUT, GL, GLU, GoogleTest, Mesa's software renderer,
    # Python, which configuring the tests looks for, and EGL for the test kit's
    # offscreen pixels.
    [build]="g++ cmake make pkgconf freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri libgtest-dev python3 libegl-dev libegl-mesa0"
    # Telling whether a display is reachable (xdpyinfo).
    [display]="x11-utils"
    # Running the demo on a virtual display and taking a screenshot of it.
    [headless]="xvfb openbox xdotool x11-utils imagemagick"
    # The end-to-end tests: the above, plus nm/readelf and the test runner.
    [e2e]="xvfb openbox xdotool x11-utils imagemagick binutils python3"
    # The second window manager of the window-mode tests (xfwm4 reads its
    # settings through xfconfd, which a private session bus starts).
    [xfwm4]="xfwm4 xfconf dbus-daemon"
    # The third: metacity places the content, not the frame, where a window
    # asks to go (NO_AT_BRIDGE=1 keeps it from starting an accessibility bus).
    [metacity]="metacity"
    # The other desktops scripts/desktops.sh checks the programs on (mutter
    # and kwin pull in hundreds of megabytes; not needed by the tests).
    [mutter]="mutter dbus-daemon"
    [kwin_x11]="kwin-x11 kwin-style-breeze dbus-daemon"
    [fluxbox]="fluxbox"
    [twm]="twm"
    [fvwm]="fvwm"
    [icewm]="icewm"
    [jwm]="jwm"
    # marco aborts at start without its settings schemas.
    [marco]="marco mate-settings-daemon-common"
    [i3]="i3-wm"
    [weston]="weston xwayland"
    # Sanitizer builds and libFuzzer targets.
    [clang]="clang libclang-rt-14-dev"
    [valgrind]="valgrind"
    # Checking the sources' formatting and running clang-tidy.
    [lint]="clang-format clang-tidy git"
    # Making and checking the Debian packages (dpkg-shlibdeps, dpkg-buildflags),
    # and EGL's headers for the test kit that libzru-dev carries.
    [debian]="dpkg-dev lintian libegl-dev"
    # The API reference.
    [docs]="doxygen"
    # Cross-building the Windows executable, and unpacking the SDK zip it
    # makes (the guide's next step).
    [mingw]="mingw-w64 unzip"
    # Fetching Debian's freeglut source (apt-get source) to build freeglut.dll.
    [freeglut-source]="dpkg-dev cmake make"
    # Running the Windows programs on a virtual display: wine, reaching the
    # host's Mesa through GLX, and the end-to-end tools.
    [wine]="wine wine64 libgl1 libgl1-mesa-dri xvfb openbox xdotool x11-utils imagemagick python3"
    # Building the web site: emscripten (with node and binaryen) and wabt's
    # wasm-objdump for the export check.
    [web]="emscripten wabt cmake make python3"
    # The browser tests: headless Chromium driven through chromedriver, and
    # ImageMagick to read its screenshots.
    [browser]="chromium chromium-driver python3-selenium imagemagick"
    # The Firefox tests: Firefox ESR in a window on a virtual display, driven
    # through the harness.
    [firefox]="firefox-esr xvfb openbox xdotool x11-utils imagemagick python3"
)

if [[ $# -eq 0 ]]; then
    echo "usage: $0 <group>..." >&2
    for g in $(printf '%s\n' "${!groups[@]}" | sort); do
        printf '  %-10s %s\n' "$g" "${groups[$g]}" >&2
    done
    exit 2
fi

wanted=()
for g in "$@"; do
    if [[ -z "${groups[$g]+set}" ]]; then
        echo "ensure-packages.sh: unknown group '$g' (run with no argument for the list)" >&2
        exit 2
    fi
    # shellcheck disable=SC2206 # the lists are plain words
    wanted+=(${groups[$g]})
done

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]]; then
        missing+=("$p")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "ensure-packages.sh: installing ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
        sudo=(sudo)
    else
        echo "ensure-packages.sh: these packages are missing and installing them needs root: ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg (an unattended upgrade, a parallel build's install) may
# hold the locks: wait for them, up to ZRU_APT_LOCK_TIMEOUT seconds (300),
# rather than fail at once.
lock_wait=${ZRU_APT_LOCK_TIMEOUT:-300}
apt=("${sudo[@]}" apt-get -q -o DPkg::Lock::Timeout="$lock_wait")
# DPkg::Lock::Timeout covers dpkg's locks; `update` takes the package lists'
# lock too and gives up on it at once, so it is retried until the deadline.
deadline=$((SECONDS + lock_wait))
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
until "${apt[@]}" update 2>"$errors"; do
    cat "$errors" >&2
    if ! grep -q 'Could not get lock' "$errors" || ((SECONDS >= deadline)); then
        exit 1
    fi
    echo "ensure-packages.sh: another apt holds the package lists; waiting" >&2
    sleep 5
done
cat "$errors" >&2
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
