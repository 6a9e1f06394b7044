#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing txq need,
# and only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libvterm-dev libpng-dev libgif-dev
  tmux locales python3 strace time man-db dpkg-dev lintian
  zlib1g-dev console-data ansilove
  xvfb xterm kitty xdotool imagemagick libgl1-mesa-dri fonts-dejavu-core
  dosbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi
