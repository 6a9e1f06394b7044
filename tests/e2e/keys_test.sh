#!/usr/bin/env bash
# Runs `txq --keys` in a detached 80 x 25 tmux pane, types keys into it and
# checks the key codes it shows; then ends it with Esc twice and checks that
# the pane is back to its normal screen with the cursor on.
# Usage: keys_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
pane=keys
source "$(dirname "$0")/tmux_lib.sh"

# Waits until the pane shows the fixed text $1 on $2 lines.
shows_count() { [ "$(pane_text | grep -cF -- "$1")" -ge "$2" ]; }
wait_for_count() { retry shows_count "$1" "$2" || fail "the pane never showed \"$1\" $2 times"; }

open_pane
printf -v command '%q --keys' "$txq"
run_in_pane "$command"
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
