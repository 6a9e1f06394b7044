#!/usr/bin/env bash
# The undo history in a real terminal: Alt-Backspace (sent by tmux as ESC
# DEL) takes back several changes one by one, with the cursor where each
# began, Alt-= (ESC =) does them again, MODES "Undo step" steps back as the
# key does, and quitting still asks about the changed page.
# Usage: undo_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
own_home

: >"$work/pic.ans"  # an empty picture: a missing one would be reported in a box
open_pane
start_editor "$work/pic.ans"
wait_for_row 25 "X: 1 Y:  1 P:1"
# The first key after the start can go missing in tmux: a harmless one
# goes first.
sleep 1
tm send-keys -t ed Home
sleep 1

# Four steps: two words, a third word on the next row, a line inserted
# above it.
tm send-keys -t ed -l "one two"
wait_for_row 2 "one two"
tm send-keys -t ed Down Home
tm send-keys -t ed -l "three"
wait_for_row 3 "three"
tm send-keys -t ed M-i
wait_for_row 4 "three"

tm send-keys -t ed M-BSpace
wait_for_row 3 "three"
tm send-keys -t ed M-BSpace
wait_for_gone "three"
wait_for_row 25 "X: 1 Y:  2"
tm send-keys -t ed M-BSpace
wait_for_gone "two"
wait_for_row 2 "one"
wait_for_row 25 "X: 5 Y:  1"
tm send-keys -t ed M-BSpace
wait_for_gone "one"
wait_for_row 25 "X: 1 Y:  1"
tm send-keys -t ed M-BSpace
wait_for_text "No step to take back"

# Forward again, two steps.
tm send-keys -t ed M-=
wait_for_row 2 "one"
tm send-keys -t ed M-=
wait_for_row 2 "one two"
wait_for_row 25 "X: 8 Y:  1"

# The menu item does what the key does.
tm send-keys -t ed F10
wait_for_text "MODES"
tm send-keys -t ed -l "M"
wait_for_text "Undo step     A-BS"
tm send-keys -t ed -l "N"
wait_for_gone "Undo step"
wait_for_gone "two"
wait_for_row 2 "one"
wait_for_row 25 "X: 5 Y:  1"

tm send-keys -t ed M-x
wait_for_text "This file has been modified"
tm send-keys -t ed n
wait_for_text "txq ended with 0 in $work"
wait_for_format '#{alternate_on}' 0
echo "PASS"
