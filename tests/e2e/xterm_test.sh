#!/usr/bin/env bash
# txq in a real xterm of 80 x 25 with TERM=xterm and no COLORTERM, under
# Xvfb, its meta key sending 8-bit characters as it does by default; twice:
# as txq chooses (24-bit colour, which xterm keeps), and with its palette set
# to the VGA colours (TXQ_COLOURS=palette). Each time the 16 colours on the
# screen are the VGA colours (within a small tolerance of `txq --render`),
# though the palette differs; after Alt-X the palette, the cursor style and
# the meta key's mode (which txq switches to sending ESC while it runs) are
# as the user had them, and nothing is left at the prompt.
# Skipped, with the reason, where there is no xterm or no display server.
# Usage: xterm_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/x11_lib.sh"
command -v xterm >/dev/null || skip "xterm is not installed (scripts/install-deps.sh installs it)"
start_display
make_picture
own_home

# Runs txq in a new xterm with TXQ_COLOURS=$1 (empty: as txq chooses) and
# checks what the probe found.
run_in_xterm() {
  rm -rf "$work/out"
  mkdir -p "$work/out"
  TXQ_COLOURS=$1 xterm -tn xterm -geometry 80x25+0+0 -b 0 -bw 0 -fa Monospace -fs 10 \
    -xrm 'XTerm*metaSendsEscape: false' \
    -e bash "$e2e/terminal_probe.sh" "$work/out" "$txq" "$work/colours.ans" >"$work/terminal.log" 2>&1 &
  local xterm_pid=$!
  pids+=("$xterm_pid")
  wid=$(window_of XTerm)
  [ -n "$wid" ] || fail "the xterm window never appeared"
  retry_for 40 colours_match "$wid" 12 || fail "the cells do not show the VGA colours (TXQ_COLOURS=$1)"
  retry_for 50 test -s "$work/out/palette-before" || fail "no palette before txq started"
  grep -q "^3 rgb:aaaa/5555/0000" "$work/out/palette-before" &&
    fail "xterm's palette already had the VGA brown: the test would prove nothing"
  [ "$(cat "$work/out/meta-before")" = 2 ] || fail "xterm's meta key already sent ESC: the test would prove nothing"
  keys_to "$wid" key alt+x
  check_probe
  wait "$xterm_pid" 2>/dev/null || true
}

unset TXQ_COLOURS
run_in_xterm ""
run_in_xterm palette
echo "PASS"
