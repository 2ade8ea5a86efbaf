#!/bin/sh
# Takes the headless screenshots of the start-up, settings, about and language screens (dark and light
# palettes) into docs/screenshots/. Run from anywhere after a build; TAVO names the game to run.
set -eu
cd "$(dirname "$0")/../.."
TAVO=${TAVO:-build-test/tavo}
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
TAVO_STARTUP_SCREEN=1 "$TAVO" --headless --data-dir "$DIR/start" --date 2026-12-25 --script docs/screenshots/startup-dark.script >/dev/null
TAVO_STARTUP_SCREEN=1 "$TAVO" --headless --data-dir "$DIR/start-light" --date 2026-12-25 --script docs/screenshots/startup-light.script >/dev/null
"$TAVO" --headless --data-dir "$DIR/played" --language English --date 2026-12-25 --script docs/screenshots/interface-prepare.script >/dev/null
for script in docs/screenshots/settings-*.script docs/screenshots/about-*.script docs/screenshots/language-*.script; do
    "$TAVO" --headless --data-dir "$DIR/played" --date 2026-12-25 --script "$script" >/dev/null
done
