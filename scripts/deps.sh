#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test, when any is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libsqlite3-dev nlohmann-json3-dev
          libgtest-dev libbenchmark-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libedit-dev
          libicu-dev
          fonts-dejavu-core fonts-droid-fallback fonts-noto-ui-core fonts-symbola)
# The tests also run under the sanitizers and fuzz, which take clang and its runtimes.
if [ "${1:-}" = "--tests" ]; then packages+=(xvfb xdotool clang libclang-rt-14-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
