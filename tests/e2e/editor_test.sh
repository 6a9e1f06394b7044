#!/usr/bin/env bash
# Runs the editor in a detached 80 x 25 tmux pane: the intro shows, typed
# text appears with the status line following the cursor, Alt-X asks about
# the unsaved page and ends the editor, and the terminal comes back as it was,
# in the directory the editor was started from.
# Usage: editor_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
# The home directory is the one beside the binary, as for a user who set none.
unset TXQ

mkdir -p "$work/start" "$work/pics"
: >"$work/pics/pic.ans"  # an empty picture: a missing one would be reported in a box
open_pane "$work/start"

# The picture named on the command line makes the editor change into its
# directory; the editor must come back.
printf -v command '%q %q' "$txq" "$work/pics/pic.ans"
run_in_pane "$command"

wait_for_text "the text-mode screen-art editor"
wait_for_text "version 1.22"
wait_for_format '#{alternate_on}' 1
wait_for_row 1 "  FILE   COLORS   FRAME/FILL   SCREEN   MODES   FONTS   PAGE/ANIM   HELP"
wait_for_text "TXQ v1.22"
wait_for_row 25 "X: 1 Y:  1 P:1"
# The intro is gone once the editor waits for keys.
tm send-keys -t ed -l "hello"
wait_for_row 2 "hello"
wait_for_row 25 "X: 6 Y:  1 P:1 *I"
if tm capture-pane -p -t ed | grep -qF "the text-mode screen-art editor"; then
  fail "the intro is still showing"
fi

tm send-keys -t ed Down Down
tm send-keys -t ed -l "world"
wait_for_row 4 "     world"
wait_for_row 25 "X:11 Y:  3"
tm send-keys -t ed Home
wait_for_row 25 "X: 1 Y:  3"
tm send-keys -t ed Up BSpace
wait_for_row 25 "X: 1 Y:  2"

tm send-keys -t ed M-x
wait_for_text "This file has been modified just about 10 times, save? (Y/N)"
tm send-keys -t ed n

wait_for_text "txq ended with 0 in $work/start"
wait_for_format '#{alternate_on}' 0
wait_for_format '#{cursor_flag}' 1
if tm capture-pane -p -t ed | grep -qF "TXQ v1.22"; then
  fail "the editor's screen is still showing"
fi
echo "PASS"
