#!/usr/bin/env bash
# Sets up, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test; checks
# the naming style; then builds the browser version and runs its tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTAVO_SANITIZE=ON -DTAVO_BENCH=OFF >/dev/null
cmake --build build-test --parallel "${TAVO_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd build-test
ctest --output-on-failure --parallel "${TAVO_JOBS:-$(nproc)}" --timeout 600
cd ..
# One naming style, no reserved identifiers.
scripts/lint.sh
# The browser version, built and played in headless Chromium.
scripts/web.sh --build
cd tests/web
node --test --test-concurrency=1
