#!/bin/sh
# Builds the page as a static site into build-web/site/ (index.html, converter.js with the
# WebAssembly inside, the page's script, style and coastlines). First builds the catalogue
# compiler for this machine (build-web/native/), which the WebAssembly build runs to embed
# the catalogue, then the libraries and the page with emscripten (build-web/wasm/).
# Needs what `tools/install-deps web` installs.
set -eu
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
# Debian's emscripten runs on Node.js and needs the modules of Debian's Node.js folder.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release -DPRJ_BUILD_TESTS=OFF \
  -DPRJ_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-web/native -j "$jobs" --target catalogue_compiler

# The libraries the host loads as shared ones are static in WebAssembly (-Wno-dev: CMake says so).
emcmake cmake -S . -B build-web/wasm -Wno-dev -DCMAKE_BUILD_TYPE=MinSizeRel -DPRJ_BUILD_TESTS=OFF \
  -DPRJ_BUILD_BENCHMARKS=OFF -DPRJ_WARNINGS_AS_ERRORS=ON \
  -DPRJ_CATALOGUE_COMPILER="$PWD/build-web/native/host/catalogue_compiler" \
  -DPRJ_SITE_DIR="$PWD/build-web/site" >/dev/null
cmake --build build-web/wasm -j "$jobs" --target site
echo "site: build-web/site/ ($(du -sb build-web/site | cut -f1) bytes)"
