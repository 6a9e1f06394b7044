#!/usr/bin/env bash
# Draws the window's icon, data/desktop/txq.png: the 6 x 3 cells of
# platform/window_icon.cpp written as an ANSI picture, drawn by txq --render
# in the VGA font and colours, and its 48 x 48 corner cut out with
# ImageMagick. tests/platform/window_icon_test.cpp checks that the file and
# the window's icon are the same picture.
#   tools/make_icon.sh [build-dir]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Colours as SGR: bold for the bright half, then the ANSI foreground and background.
cell() {
  printf '\033[0;1;3%s;4%sm' "$1" "$2"
  printf "\\x$3"
}
{
  # A rainbow of lower half blocks: light red, yellow, green, cyan, blue, magenta.
  for c in 1 3 2 6 4 5; do cell "$c" 0 dc; done
  printf '\033[0m\r\n'
  cell 1 0 db; cell 7 4 54; cell 3 4 58; cell 6 4 51; cell 4 4 b1; cell 5 0 db
  printf '\033[0m\r\n'
  for c in 1 3 2 6 4 5; do cell "$c" 0 df; done
  printf '\033[0m\r\n'
} >"$work/icon.ans"
"$build/txq" --render "$work/icon.ans" "$work/icon.png"
convert "$work/icon.png" -crop 48x48+0+0 +repage -strip "PNG24:$root/data/desktop/txq.png"
echo "wrote $root/data/desktop/txq.png"
