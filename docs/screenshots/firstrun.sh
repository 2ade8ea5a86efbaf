#!/bin/sh
# Takes the first run's screenshots (the menu on a fresh save, the menu with 200 trytes, the tutorial's
# hand lifted and pressed; dark and light palette, upright and wide) into docs/screenshots/. Run from
# anywhere after a build; TAVO names the game to run.
set -eu
cd "$(dirname "$0")/../.."
TAVO=$(realpath "${TAVO:-build-test/tavo}")
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A save past its first run, for the menu with trytes: the first level entered once.
"$TAVO" --headless --data-dir "$DIR/played" --date 2026-12-25 --level A:1 --frames 120 >/dev/null
for palette in 0:night 1:paper; do
    for size in 540x960 960x540; do
        for shot in menu tutorial trytes; do
            rm -rf "$DIR/run"
            if [ "$shot" = trytes ]; then cp -r "$DIR/played" "$DIR/run"; fi
            (echo "palette ${palette%%:*}" && cat "docs/screenshots/firstrun-$shot.script") >"$DIR/screen.script"
            (cd "$DIR" && "$TAVO" --headless --window "$size" --data-dir "$DIR/run" --date 2026-12-25 \
                --script "$DIR/screen.script" >/dev/null)
        done
        for png in menu-fresh menu-200 tutorial-lifted tutorial-pressed; do
            mv "$DIR/$png.png" "docs/screenshots/$png-${palette#*:}-$size.png"
        done
    done
done
