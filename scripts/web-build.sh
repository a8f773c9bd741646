#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Builds the web site: every application as a page of static files that runs
# in a browser with WebGL.
#
#   scripts/web-build.sh [build-dir]      (default: build-web)
#
# Installs what is missing (Debian packages: emscripten, wabt, and Chromium
# and Firefox ESR for the browser tests), then:
#  1. configures this tree with emscripten's CMake toolchain and builds it
#     (petalDemo, sketchPad, the test applications);
#  2. installs the framework's package into <build-dir>/prefix and builds
#     examples/hello against it, as an author's own application is built;
#  3. checks every module's exports with the installed zru-check-wasm-exports
#     (web/checkWasmExports.py);
#  4. writes <build-dir>/site/: <app>.html, <app>.js and <app>.wasm for
#     the shipped programs (<build-dir>/programs.txt, written by CMake) and
#     hello, programs.txt naming them, and index.html linking them and the
#     licence (LICENSE.txt).
# A failing step stops the script with a message naming it; the site appears
# only when every step has passed (it is assembled beside and moved in last).
# The browser tests then run with `ctest --test-dir <build-dir>`.
set -euo pipefail
# shellcheck source=helpOption.sh
source "$(dirname "${BASH_SOURCE[0]}")/helpOption.sh"
answer_help "$@"

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-web}
mkdir -p "$build"
build=$(cd "$build" && pwd)
site=$build/site
partial=$build/site.partial

# No half-written or stale site: the old one goes first, the new one is
# assembled beside and moved in whole at the end.
rm -rf "$site" "$partial"

step=""
fail() {
    echo "web-build.sh: failed: $step" >&2
    rm -rf "$partial"
}
trap 'fail' ERR

step="installing Debian packages (groups build, web, browser, firefox)"
"$root/scripts/ensure-packages.sh" build web browser firefox

step="finding emscripten's emcmake (Debian package emscripten)"
command -v emcmake >/dev/null
step="finding wasm-objdump (Debian package wabt)"
command -v wasm-objdump >/dev/null

# emscripten's optimiser runs on the machine's node; Debian's own JavaScript
# modules (acorn) are found only through this path when that node is not
# Debian's.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

step="configuring with emscripten (emcmake cmake -S $root -B $build)"
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZRU_WERROR=ON \
    -DCMAKE_INSTALL_PREFIX="$build/prefix" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; false; }
step="building (cmake --build $build)"
cmake --build "$build" -j2

step="installing the framework's package (cmake --install $build)"
cmake --install "$build" >/dev/null
step="configuring examples/hello against the installed package"
emcmake cmake -S "$root/examples/hello" -B "$build/hello" -DCMAKE_BUILD_TYPE=Release \
    -Dzru_DIR="$build/prefix/lib/cmake/zru" >"$build/hello-configure.log" 2>&1 ||
    { cat "$build/hello-configure.log" >&2; false; }
step="building examples/hello (cmake --build $build/hello)"
cmake --build "$build/hello" -j2

# The shipped programs (as the build lists them), and the example.
apps=()
while read -r name folder; do
    apps+=("$build/$folder/$name")
done <"$build/programs.txt"
apps+=("$build/hello/hello")
step="checking the modules' exports (the installed zru-check-wasm-exports)"
python3 "$build/prefix/bin/zru-check-wasm-exports" "${apps[@]/%/.wasm}"

step="assembling the site in $partial"
mkdir -p "$partial"
for app in "${apps[@]}"; do
    cp "$app.html" "$app.js" "$app.wasm" "$partial/"
    echo "${app##*/}" >>"$partial/programs.txt"
done
cp "$root/LICENSE.txt" "$partial/"
copyright=$(sed -n 's/^Copyright (c) //p' "$root/LICENSE.txt")
cat >"$partial/index.html" <<EOF
<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>zru in the browser</title>
<link rel="icon" href="data:,">
<style>body { font: 18px/1.5 sans-serif; max-width: 40em; margin: 2em auto; }</style>
</head>
<body>
<h1>zru in the browser</h1>
<ul>
  <li><a href="petalDemo.html">petalDemo</a>: 72 translucent coloured squares that fan out from a row and keep turning.</li>
  <li><a href="sketchPad.html">sketchPad</a>: drag with the left button to paint; <kbd>c</kbd> moves on to the next colour.</li>
  <li><a href="hello.html">hello</a>: a square that follows the pointer.</li>
</ul>
<p>Each program fills the page. <kbd>F1</kbd> switches between the full page and a window inside it;
<kbd>Esc</kbd> ends the program, and the page then shows its exit status.</p>
<p>zru is free software under the <a href="LICENSE.txt">zlib licence</a>, copyright $copyright.</p>
</body>
</html>
EOF
mv "$partial" "$site"
trap - ERR
echo "web-build.sh: the site is in $site (serve it with: cd $site && python3 -m http.server)"
