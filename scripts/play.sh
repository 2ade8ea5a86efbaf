#!/usr/bin/env bash
# Sets up, builds the game and its tools into build/ and starts the game in a window. Extra arguments go to
# the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVO_TESTS=OFF -DTAVO_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target tavo tavo-levels tavo-save tavo_icon
exec build/tavo "$@"
