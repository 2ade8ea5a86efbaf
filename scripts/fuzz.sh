#!/usr/bin/env bash
# Builds the save-file reader's fuzz target with clang (libFuzzer, ASan, UBSan) and runs it on the corpus.
# usage: scripts/fuzz.sh [SECONDS]   (default 60; 0 only replays the committed corpus)
# New inputs are collected in build-fuzz/corpus; copy the ones worth keeping into fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build-fuzz
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVO_FUZZ=ON \
    -DTAVO_SANITIZE=ON -DTAVO_TESTS=OFF -DTAVO_BENCH=OFF >/dev/null
cmake --build "$out" --target save-reader-fuzz --parallel "${TAVO_JOBS:-$(nproc)}"
mkdir -p "$out/corpus"
if [ "$seconds" = 0 ]; then
    exec "$out/save-reader-fuzz" -runs=0 fuzz/corpus
fi
exec "$out/save-reader-fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 "$out/corpus" fuzz/corpus
