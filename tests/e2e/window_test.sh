#!/usr/bin/env bash
# txq in a window of its own under Xvfb: a screenshot of the picture rows
# (`import -window`) equals `txq --render` of the same picture pixel for
# pixel, the cell under the cursor aside; keys sent through the X server
# reach the editor (Alt alone opens the menu bar, Scroll Lock makes Ctrl-A
# type its code, Shift-Space types the solid space 255); the window's close
# button asks about the changed page, and the answer saves it.
# Skipped, with the reason, where there is no display server.
# Usage: window_test.sh PATH-TO-TXQ [SCREENSHOT.png]
#   With SCREENSHOT, the window as it first shows the picture is written
#   there too (the README's docs/window.png).
set -euo pipefail

txq=$(realpath "$1")
shot_out=${2:+$(realpath -m "$2")}
source "$(dirname "$0")/x11_lib.sh"
command -v convert >/dev/null && command -v compare >/dev/null ||
  skip "ImageMagick's convert and compare are not installed (scripts/install-deps.sh installs them)"
start_display
own_home
unset TXQ_WINDOW_TIMING

mkdir -p "$work/pics"
cp "$e2e/../../docs/fonts.ans" "$work/pics/fonts.ans"
"$txq" --render "$work/pics/fonts.ans" "$work/render.png" || fail "txq --render failed"
lines=$(($(identify -format '%h' "$work/render.png") / 16))

# No terminal on standard input or output: the window is txq's own.
cd "$work/pics"
"$txq" --window --scale 1 fonts.ans </dev/null >"$work/out/txq.log" 2>&1 &
txq_pid=$!
pids+=("$txq_pid")
cd - >/dev/null
running() { kill -0 "$txq_pid" 2>/dev/null; }
wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'fonts.ans - txq' 2>/dev/null | head -n 1 || true)
if [ -z "$wid" ]; then
  if ! running && grep -q "needs SDL2" "$work/out/txq.log"; then skip "$(cat "$work/out/txq.log")"; fi
  fail "the window never appeared with the picture's name in its title"
fi

# The picture rows of the window, from screen row 2, against the rendering;
# the cell under the cursor (the picture's first, at the top left) is
# painted over in both.
shot() { import -window "$wid" -depth 8 "ppm:$work/shot.ppm" 2>/dev/null; }
picture_matches() {
  shot || return 1
  local size=640x$((lines * 16))
  convert "$work/shot.ppm" -crop "$size+0+16" +repage -fill black -draw 'rectangle 0,0 7,15' "$work/shown.png"
  convert "$work/render.png" -fill black -draw 'rectangle 0,0 7,15' "$work/expected.png"
  [ "$(compare -metric AE "$work/expected.png" "$work/shown.png" null: 2>&1)" = 0 ]
}
retry_for 50 picture_matches ||
  fail "the window's picture rows differ from txq --render in $(compare -metric AE "$work/expected.png" "$work/shown.png" null: 2>&1) pixels"
[ "$(identify -format '%wx%h' "$work/shot.ppm")" = 640x400 ] || fail "the window is not 640 x 400 at scale 1"
if [ -n "$shot_out" ]; then convert "$work/shot.ppm" "PNG24:$shot_out"; fi

# The colour of the pixel at x,y of the window, as rrggbb.
pixel_at() {
  shot || return 1
  convert "$work/shot.ppm" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}
# Alt pressed and let go alone opens the menu bar: FILE lights up in cyan.
menu_open() { [ "$(pixel_at 16 0)" = 00AAAA ]; }
menu_open && fail "the menu bar is open before Alt was pressed"
keys_to "$wid" key alt
retry_for 30 menu_open || fail "Alt pressed alone did not open the menu bar"
keys_to "$wid" key Escape
# Scroll Lock on: Ctrl-A types its code (1); Shift-Space types 255.
keys_to "$wid" key Scroll_Lock ctrl+a Scroll_Lock shift+space Z
title_changed() { [ "$(xdotool getwindowname "$wid" 2>/dev/null)" = "*fonts.ans - txq" ]; }
retry_for 30 title_changed || fail "the title does not mark the page changed: $(xdotool getwindowname "$wid")"

# The close button asks first; the answer saves the page through the save options.
python3 "$e2e/close_window.py" "$wid" || fail "the close message could not be sent"
sleep 0.5
running || fail "txq ended at the close button without asking"
xdotool search --name 'txq' >/dev/null 2>&1 || fail "the window went at the close button"
keys_to "$wid" key y
sleep 0.5
keys_to "$wid" key Next Return
retry_for 100 eval '! running' || fail "txq did not end after the save"
status=0
wait "$txq_pid" || status=$?
[ "$status" = 0 ] || fail "txq ended with $status"
head -c 40 "$work/pics/fonts.ans" | LC_ALL=C grep -qa $'\x01\xffZ' ||
  fail "the saved picture does not start with Ctrl-A's code, the solid space and Z: $(head -c 40 "$work/pics/fonts.ans" | od -c | head -3)"
echo "PASS"
