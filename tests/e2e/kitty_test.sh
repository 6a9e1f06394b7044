#!/usr/bin/env bash
# txq in kitty under Xvfb, with software rendering: the 16 colours on the
# screen are the VGA colours (within a small tolerance of `txq --render`);
# Alt-X let go only after txq began to end leaves nothing at the prompt, the
# palette and the cursor style are as the user had them, and kitty logged
# no sequence it could not parse. (Whether a release lands in the short moment
# before the keyboard mode is popped is down to timing here; the backend's
# unit test scripts exactly that moment.)
# Skipped, with the reason, where kitty is missing or cannot start here (it
# needs OpenGL 3.3, which Mesa's software renderer gives under Xvfb).
# Usage: kitty_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/x11_lib.sh"
command -v kitty >/dev/null || skip "kitty is not installed (scripts/install-deps.sh installs it)"
start_display
make_picture
own_home
mkdir -p "$work/config"
export LIBGL_ALWAYS_SOFTWARE=1 KITTY_CONFIG_DIRECTORY="$work/config" KITTY_DISABLE_WAYLAND=1

kitty -o initial_window_width=80c -o initial_window_height=25c -o remember_window_size=no \
  -o window_padding_width=0 -o placement_strategy=top-left -o font_size=10 -o cursor_blink_interval=0 \
  bash "$e2e/terminal_probe.sh" "$work/out" "$txq" "$work/colours.ans" >"$work/terminal.log" 2>&1 &
kitty_pid=$!
pids+=("$kitty_pid")
wid=""
retry_for 100 test -s "$work/out/palette-before" || true
if kill -0 "$kitty_pid" 2>/dev/null; then wid=$(window_of kitty); fi
[ -n "$wid" ] || skip "kitty cannot start under Xvfb here: $(grep -m 1 -i -E 'error|fail|opengl' "$work/terminal.log" || tail -n 1 "$work/terminal.log")"
retry_for 40 colours_match "$wid" 12 || fail "the cells do not show the VGA colours"
# Alt-X held while txq ends: the releases come late.
keys_to "$wid" keydown alt+x
sleep 0.3
keys_to "$wid" keyup alt+x
check_probe
# kitty logs what it cannot parse: txq sends it nothing of xterm's keyboard modes.
grep -q 'PARSE ERROR' "$work/terminal.log" && fail "kitty could not parse what txq sent: $(grep -m 2 'PARSE ERROR' "$work/terminal.log")"
echo "PASS"
