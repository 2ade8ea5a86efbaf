#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, or says exactly what to install.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libfontconfig-dev fonts-dejavu-core
  # Chinese, Japanese and Korean text. fonts-droid-fallback is smaller (7 MB against 91 MB) but has
  # almost no Hangul syllables, so Korean would not draw; this one covers all three, with the Han forms
  # of each region.
  fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev)
# For the tests of the installed desktop files and of the game in a real (virtual) X window.
PACKAGES+=(desktop-file-utils appstream xvfb xdotool x11-apps openbox)
# The browser version (scripts/web.sh) and its tests in headless Chromium (tests/web, driven from npm's
# puppeteer-core).
# fonttools and python3-brotli cut the desktop's face down to the browser's WOFF2; librsvg2-bin draws the
# icon at the sizes a phone installs it with.
PACKAGES+=(emscripten chromium fonttools python3-brotli librsvg2-bin)
# The naming check (scripts/lint.sh): clang-tidy and the clang it drives.
PACKAGES+=(clang clang-tidy)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node and npm may come from elsewhere than Debian (a newer Node brings its own npm): their commands are
# what counts.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
# The browser tests' driver, at the versions package-lock.json holds.
install_driver() {
  if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    echo "tavo: installing the browser tests' driver (npm ci in tests/web)"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}
if [ ${#missing[@]} -eq 0 ]; then
  install_driver
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "tavo: these packages are missing: ${missing[*]}" >&2
  echo "tavo: install them as root, then run this command again:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "tavo: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
install_driver
