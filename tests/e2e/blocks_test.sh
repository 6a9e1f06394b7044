#!/usr/bin/env bash
# Blocks in a real terminal: Alt-K marks a rectangle round a word, Copy
# floats a copy that the arrow keys carry down and Enter drops, mIrror
# Horizontal turns the copy round, and Esc in the list undoes the mirror and
# the copy together. capture-pane shows each step.
# Usage: blocks_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
own_home
open_pane

start_editor "$work/pic.ans"
wait_for_row 25 "X: 1 Y:  1 P:1"
# The first key after the start can go missing in tmux: a harmless one
# goes first.
sleep 1
tm send-keys -t ed Home
sleep 1

# The picture's word starts in column 25, beside the block list.
pad="                        "
tm send-keys -t ed -l "$pad(ab/c)"
wait_for_row 2 "$pad(ab/c)"
tm send-keys -t ed Home

# Mark the six characters.
tm send-keys -t ed M-k
wait_for_text "MARK BLOCK - Begin End"
for ((i = 0; i < 24; i++)); do tm send-keys -t ed Right; done
tm send-keys -t ed b Right Right Right Right Right e
wait_for_text "Choose command from the list. Esc aborts. Space quits"
wait_for_text "Move"
wait_for_text "View screen"

# Copy it three rows down, one key at a time (a held key's repeats are dropped).
tm send-keys -t ed c
wait_for_text "BLOCKMODE --"
for key in Down Down Down; do
  tm send-keys -t ed "$key"
  sleep 0.3
done
tm send-keys -t ed Enter
wait_for_text "Choose command from the list"
tm send-keys -t ed Space
wait_for_gone "Choose command from the list"
wait_for_row 2 "$pad(ab/c)"
wait_for_row 5 "$pad(ab/c)"

# Mirror the copy: L takes the last block, where the copy was dropped.
tm send-keys -t ed M-k
wait_for_text "Lastblock"
tm send-keys -t ed l
wait_for_text "Choose command from the list"
tm send-keys -t ed i
wait_for_text "Horizontal"
tm send-keys -t ed h
wait_for_text "Choose command from the list"
tm send-keys -t ed Space
wait_for_gone "Choose command from the list"
wait_for_row 5 "$pad(c\\ba)"
wait_for_row 2 "$pad(ab/c)"

# Esc in the list undoes what changed since the block menu began: the
# copy mirrored back is mirrored again.
tm send-keys -t ed M-k
wait_for_text "MARK BLOCK"
tm send-keys -t ed l
wait_for_text "Choose command from the list"
tm send-keys -t ed i
wait_for_text "Horizontal"
tm send-keys -t ed h
wait_for_text "Choose command from the list"
wait_for_text "║    (ab/c)"
tm send-keys -t ed Escape
wait_for_gone "Choose command from the list"
wait_for_row 5 "$pad(c\\ba)"
wait_for_row 2 "$pad(ab/c)"

tm send-keys -t ed M-x
wait_for_text "This file has been modified"
tm send-keys -t ed n
wait_for_text "txq ended with 0 in $work"
echo "PASS"
