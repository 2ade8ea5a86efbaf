#!/usr/bin/env bash
# Runs the windowed game on an X display, lets it settle, then prints its CPU use over a few seconds
# (user + system time over wall time, in % of one core) and its peak memory (VmHWM).
# Usage: scripts/window-cpu.sh TAVO_BINARY [SETTLE_SECONDS [SAMPLE_SECONDS]] -- [GAME ARGS ...]
# The display comes from DISPLAY (for example an Xvfb server); software GL is used when no GPU is there.
set -euo pipefail
bin=$1
shift
settle=${1:-6}
[[ $# -gt 0 && $1 != "--" ]] && shift
sample=${1:-5}
[[ $# -gt 0 && $1 != "--" ]] && shift
[[ $# -gt 0 && $1 == "--" ]] && shift
: "${DISPLAY:?set DISPLAY to an X display}"
data=$(mktemp -d)
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$bin" --data-dir "$data" "$@" >/dev/null 2>&1 &
pid=$!
# The game may still be writing its save when it ends: wait for it before removing the folder.
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
sleep "$settle"
ticks=$(getconf CLK_TCK)
# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
start=$(cpu)
t0=$(date +%s.%N)
sleep "$sample"
end=$(cpu)
t1=$(date +%s.%N)
awk -v a="$start" -v b="$end" -v t0="$t0" -v t1="$t1" -v hz="$ticks" \
    'BEGIN { printf "cpu %.1f %% of one core over %.2f s\n", 100 * (b - a) / hz / (t1 - t0), t1 - t0 }'
grep VmHWM "/proc/$pid/status"
