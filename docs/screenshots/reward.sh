#!/bin/sh
# Takes the end-of-set reward screenshots (dark and light palette, upright and wide) into
# docs/screenshots/. Run from anywhere after a build; TAVO names the game to run.
set -eu
cd "$(dirname "$0")/../.."
TAVO=$(realpath "${TAVO:-build-test/tavo}")
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$TAVO" --headless --data-dir "$DIR/save" --language English --date 2026-12-25 \
    --script docs/screenshots/palette-first-run.script >/dev/null
"$TAVO" --headless --data-dir "$DIR/save" --date 2026-12-25 --script docs/screenshots/reward-prepare.script >/dev/null
for palette in 0:night 1:paper; do
    for size in 540x960 960x540; do
        rm -rf "$DIR/run" && cp -r "$DIR/save" "$DIR/run"
        (echo "palette ${palette%%:*}" && cat docs/screenshots/reward-screen.script) >"$DIR/screen.script"
        (cd "$DIR" && "$TAVO" --headless --window "$size" --data-dir "$DIR/run" --date 2026-12-25 \
            --level K:1 --script "$DIR/screen.script" >/dev/null)
        mv "$DIR/reward-trytes.png" "docs/screenshots/reward-trytes-${palette#*:}-$size.png"
        mv "$DIR/reward-line.png" "docs/screenshots/reward-line-${palette#*:}-$size.png"
    done
done
