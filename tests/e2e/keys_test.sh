#!/usr/bin/env bash
# Runs `txq --keys` in a detached 80 x 25 tmux pane, types keys into it and
# checks the key codes it shows; then ends it with Esc twice and checks that
# the pane is back to its normal screen with the cursor on.
# Usage: keys_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed (scripts/install-deps.sh installs it)"
  exit 1
fi

# CI may run without a terminal, without TERM and without a UTF-8 locale.
export TERM=xterm-256color
export LC_ALL=C.UTF-8
export PS1='$ '
unset TMUX COLORTERM
socket="txq-keys-test-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1 || true; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tm capture-pane -p -t keys 2>/dev/null || true
  exit 1
}

# Waits up to 10 s until the pane shows the fixed text $1.
wait_for_text() {
  local text=$1 i
  for ((i = 0; i < 200; i++)); do
    if tm capture-pane -p -t keys | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  fail "the pane never showed \"$text\""
}

# Waits up to 10 s until the pane shows the fixed text $1 on $2 lines.
wait_for_count() {
  local text=$1 count=$2 i
  for ((i = 0; i < 200; i++)); do
    if [ "$(tm capture-pane -p -t keys | grep -cF -- "$text")" -ge "$count" ]; then return 0; fi
    sleep 0.05
  done
  fail "the pane never showed \"$text\" $count times"
}

# Waits up to 10 s until the tmux format $1 expands to $2.
wait_for_format() {
  local format=$1 want=$2 i got
  for ((i = 0; i < 200; i++)); do
    got=$(tm display-message -p -t keys "$format")
    if [ "$got" = "$want" ]; then return 0; fi
    sleep 0.05
  done
  fail "$format is \"$got\", wanted \"$want\""
}

tm new-session -d -s keys -x 80 -y 25 sh
tm set-option -g status off
tm resize-window -t keys -x 80 -y 25 >/dev/null 2>&1 || true
size=$(tm display-message -p -t keys '#{pane_width}x#{pane_height}')
[ "$size" = "80x25" ] || fail "the pane is $size, not 80x25"

printf -v command '%q --keys; echo "txq ended with $?"' "$txq"
tm send-keys -t keys -l "$command"
tm send-keys -t keys Enter
wait_for_text "Press keys to see how txq reads them. Esc twice ends."
wait_for_format '#{alternate_on}' 1

# Each key and a text its line must show.
keys=(
  "a|byte 97"
  "Z|byte 90"
  "F5|0 + 63"
  "S-F5|0 + 88"
  "M-x|0 + 45"
  "C-Right|0 + 116"
  "NPage|0 + 81"
)
for entry in "${keys[@]}"; do
  key=${entry%%|*}
  want=${entry#*|}
  tm send-keys -t keys "$key"
  wait_for_text "$want"
done

# A typed character outside ASCII arrives as UTF-8 and becomes its code
# page 437 code.
tm send-keys -t keys -l "é"
wait_for_text "byte 130"
wait_for_text "C3 A9"

# One Esc is shown and does not end it; a key in between starts the count again.
tm send-keys -t keys Escape
wait_for_text "byte 27"
tm send-keys -t keys b
wait_for_text "byte 98"
tm send-keys -t keys Escape
wait_for_count "byte 27" 2
tm send-keys -t keys Escape

wait_for_text "txq ended with 0"
wait_for_format '#{alternate_on}' 0
wait_for_format '#{cursor_flag}' 1
if tm capture-pane -p -t keys | grep -qF "Press keys to see"; then
  fail "the key viewer's screen is still showing"
fi
echo "PASS"
