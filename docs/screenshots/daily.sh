#!/bin/sh
# Takes the headless screenshots of the daily screens: while loading, with the sets shown and the
# first-visit explanation, on a dark and a light palette, upright and wide, into docs/screenshots/.
# Run from anywhere after a build; TAVO names the game to run.
set -eu
cd "$(dirname "$0")/../.."
TAVO=${TAVO:-build-test/tavo}
TAVO=$(cd "$(dirname "$TAVO")" && pwd)/$(basename "$TAVO")
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
OUT=$(pwd)/docs/screenshots
for size in 540x960 960x540; do
    for palette in night paper; do
        data="$DIR/$size-$palette"
        id=0
        [ "$palette" = paper ] && id=1
        sed "s/^palette 0\$/palette $id/" docs/screenshots/daily-screen.script >"$DIR/daily.script"
        "$TAVO" --headless --window "$size" --data-dir "$data" --language English --date 2026-12-27 \
            --script docs/screenshots/daily-first-run.script >/dev/null
        (cd "$DIR" && "$TAVO" --headless --window "$size" --data-dir "$data" --date 2026-12-27 \
            --script "$DIR/daily.script" >/dev/null)
        for shot in loading ready question; do
            mv "$DIR/daily-$shot.png" "$OUT/daily-$shot-$palette-$size.png"
        done
    done
done
