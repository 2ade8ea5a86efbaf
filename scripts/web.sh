#!/usr/bin/env bash
# Sets up, builds the browser version into build-web/ (the site in build-web/site/) and serves it on
# 127.0.0.1. --build only builds; --port N serves on another port (8080 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: scripts/web.sh [--build] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
scripts/setup.sh
# Debian's emscripten finds its JavaScript parser among the system's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web --parallel "${TAVO_JOBS:-$(nproc)}"
echo "tavo: the site is in build-web/site/"
if [ "$build_only" -eq 0 ]; then
  exec node tests/web/serve.js build-web/site "$port"
fi
