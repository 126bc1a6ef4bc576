#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need. Safe to run again:
# it only calls apt when something is missing. --with-browser adds Chromium, for looking at the help
# document by hand; --with-bench adds Lua 5.4, which bench/scheme/run.py times beside the interpreter.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-declarative-dev qt6-svg-dev qt6-tools-dev
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qtquick-layouts
  libgl1-mesa-dri libsdl2-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-cantarell
  xvfb xdotool imagemagick x11-utils
  sox vorbis-tools python3
  clang
)
for arg in "$@"; do
  case "$arg" in
    --with-browser) packages+=(chromium) ;;
    --with-bench) packages+=(lua5.4) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
