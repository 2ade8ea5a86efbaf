#!/usr/bin/env bash
# Checks the naming style of src/, tools/, tests/, bench/ and fuzz/ with clang-tidy (the rules are in
# .clang-tidy) and reports reserved identifiers as errors; the browser's own files are checked against
# emscripten's headers. Run by scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${TAVO_JOBS:-$(nproc)}
out=build-lint
CC=clang CXX=clang++ cmake -S . -B "$out" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DTAVO_BENCH=ON -DTAVO_SANITIZE=OFF >/dev/null
# The browser's sources are not in the desktop build: add them, compiled for the browser's target.
python3 - "$root" "$out" <<'PY'
import json, sys, glob, os
root, out = sys.argv[1], sys.argv[2]
db = json.load(open(os.path.join(out, 'compile_commands.json')))
db = [e for e in db if not e['file'].endswith(('WebMain.cpp', 'WebProbes.cpp'))]
base = next(e for e in db if e['file'].endswith('/src/app/main.cpp'))
flags = base['command'].split(' -o ')[0].split(' ', 1)[1]
sysroot = '/usr/share/emscripten/cache/sysroot'
# The tests' copy of the site's questions too (TAVO_WEB_PROBES), with the lines of WebMain that call them.
for f in glob.glob(root + '/src/platform/web/*.cpp') + [root + '/src/app/WebMain.cpp', root + '/src/app/WebProbes.cpp']:
    db.append({'directory': base['directory'], 'file': f,
               'command': f'clang++ --target=wasm32-unknown-emscripten --sysroot={sysroot} -D__EMSCRIPTEN__ '
                          f'-DTAVO_WEB_PROBES=1 {flags} -fsyntax-only -c {f}'})
json.dump(db, open(os.path.join(out, 'compile_commands.json'), 'w'), indent=1)
PY
echo "tavo: checking names with clang-tidy ($jobs jobs)"
if ! run-clang-tidy -p "$out" -j "$jobs" -quiet -extra-arg=-Wreserved-identifier \
    -extra-arg=-Werror=reserved-identifier "$root/(src|tests|tools|bench|fuzz)/" > "$out/lint.log" 2>&1; then
  grep -E "error:" "$out/lint.log" | sort -u | head -50 >&2
  echo "tavo: the naming check failed (the whole report is in $out/lint.log)" >&2
  exit 1
fi
echo "tavo: names checked"
