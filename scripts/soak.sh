#!/usr/bin/env bash
# Soak run of the sanitizer build: random taps, drags and keys over every screen they reach, in blocks of
# random input on one data folder (a block that quits the game is followed by a restart, as a player would).
# Fails on any error line, sanitizer report or damaged save. Run scripts/test.sh first to build build-test/.
# usage: scripts/soak.sh [FRAMES] [BLOCK]   (default 100000 frames in blocks of 5000)
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-100000}"
block="${2:-5000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy of the build, so a rebuild meanwhile cannot change the programs under test (the game finds the data
# staged beside it).
bin="$work/bin"
mkdir -p "$bin"
cp build-test/tavo build-test/tavo-save "$bin/"
cp -r build-test/share "$bin/"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
run() { "$bin/tavo" --headless --date 2026-12-25 --data-dir "$work/data" "$@"; }

# Start where a player has finished the first set, so the chooser has more to open.
run --script tests/e2e/play/first-session.script 2>"$work/prep.err" || { cat "$work/prep.err"; exit 1; }
# And with trytes enough for the daily and palette screens and several open sets, so random input reaches them.
printf 'wait-state Menu 900\nadd-trytes 40\nframes 120\n' >"$work/trytes.script"
run --script "$work/trytes.script" 2>"$work/prep.err" || { cat "$work/prep.err"; exit 1; }
played=0 blocks=0 quits=0 peak=0 start=$SECONDS
while [ "$played" -lt "$frames" ]; do
  blocks=$((blocks + 1))
  # Each block starts on the menu and goes to one of its screens in turn, as its buttons do, so random
  # input reaches all of them; the state is logged every 250 frames, for the count of screens reached.
  screens=(Menu StageSelect DailySelect PaletteSelect Settings About)
  screen=${screens[$((blocks % ${#screens[@]}))]}
  printf 'wait-state Menu 900\n' >"$work/block.script"
  [ "$screen" = Menu ] || printf 'push-state %s\nframes 120\n' "$screen" >>"$work/block.script"
  for ((i = 0; i < block / 250; ++i)); do
    printf 'monkey 250 %d\nlog-state\n' $((20261224 + blocks * 1000 + i)) >>"$work/block.script"
  done
  set +e
  /usr/bin/time -f %M -o "$work/rss" "$bin/tavo" --headless --date 2026-12-25 --data-dir "$work/data" \
    --script "$work/block.script" 2>"$work/block.err"
  status=$?
  set -e
  rss=$(tail -1 "$work/rss")
  [ "$rss" -gt "$peak" ] && peak=$rss
  if grep -qE '^\[error\]|AddressSanitizer|LeakSanitizer|runtime error' "$work/block.err"; then
    cat "$work/block.err"
    echo "soak: block $blocks reported a fault" >&2
    exit 1
  fi
  grep -oE 'script: the state is .*' "$work/block.err" >>"$work/states" || true
  if [ "$status" -eq 0 ]; then
    played=$((played + block))
  elif ended=$(grep -oE 'the game ended after [0-9]+ frames' "$work/block.err"); then
    quits=$((quits + 1))
    played=$((played + $(echo "$ended" | grep -oE '[0-9]+')))
  else
    cat "$work/block.err"
    echo "soak: block $blocks exited with $status" >&2
    exit 1
  fi
done
"$bin/tavo-save" dump "$work/data/tavo.sav" >"$work/dump.txt"
echo "frames 60" >"$work/again.script"
run --script "$work/again.script" 2>"$work/again.err"
if grep -qE 'damaged|^\[error\]' "$work/again.err"; then cat "$work/again.err"; exit 1; fi
echo "soak: states seen at the $(wc -l <"$work/states") samples, every 250 frames:"
sed 's/script: the state is //' "$work/states" | sort | uniq -c | sort -rn
echo "soak: at least $played frames in $blocks blocks ($quits ended by the game quitting), $((SECONDS - start)) s," \
  "peak memory $((peak / 1024)) MB; no error, no sanitizer report, the save loads ($(tail -1 "$work/dump.txt"))"
