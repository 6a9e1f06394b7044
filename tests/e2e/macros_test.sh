#!/usr/bin/env bash
# Keyboard macros in a real terminal: F6 records macro 1 (a description,
# then keys; Ctrl-J ends the recording, which every terminal sends as
# Ctrl-Enter's code), Ctrl-F1 plays it, and after quitting the macro is in
# TXQ.MCR in the home directory, 1330 bytes, and a new start plays it again.
# Usage: macros_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
own_home
open_pane

start_editor "$work/one.ans"
wait_for_row 25 "X: 1 Y:  1 P:1"
# The first key after the start can go missing in tmux: a harmless one
# goes first.
sleep 1
tm send-keys -t ed Home
sleep 1

tm send-keys -t ed F6
wait_for_text "Press the F-key to assign (Esc to quit):"
tm send-keys -t ed C-F1
wait_for_text "Enter description for the macro:"
tm send-keys -t ed -l "greeting"
tm send-keys -t ed Enter
wait_for_text "Enter a keystrokesequence"
# Typed text and an extended key: Right is 0 and its scan code 77 ("M").
tm send-keys -t ed -l "hi"
tm send-keys -t ed Right
wait_for_text " hiM "
tm send-keys -t ed C-j
wait_for_gone "Enter a keystrokesequence"
wait_for_text "C-F 1: greeting"
tm send-keys -t ed Escape
wait_for_gone "Press the F-key"

tm send-keys -t ed C-F1
wait_for_row 2 "hi"
wait_for_text "X: 4 Y:  1"
tm send-keys -t ed C-F1
wait_for_row 2 "hi hi"

tm send-keys -t ed M-x
wait_for_text "save? (Y/N)"
tm send-keys -t ed n
wait_for_text "txq ended with 0"
[ -f "$work/home/TXQ.MCR" ] || fail "no TXQ.MCR in the home directory"
size=$(stat -c %s "$work/home/TXQ.MCR")
[ "$size" = 1330 ] || fail "TXQ.MCR has $size bytes, not 1330"
# Macro 1's record: 4 key bytes ("hi", 0, 77), 8 description characters.
record=$(head -c 12 "$work/home/TXQ.MCR" | od -An -tx1 | tr -s ' \n' ' ')
[ "$record" = " 04 68 69 00 4d 00 00 00 00 00 00 00 " ] || fail "macro 1 is stored as $record"

# A new start reads the macro from TXQ.MCR.
start_editor "$work/two.ans"
wait_for_row 25 "X: 1 Y:  1 P:1"
sleep 1
tm send-keys -t ed Home
sleep 1
tm send-keys -t ed C-F1
wait_for_row 2 "hi"
tm send-keys -t ed M-x
wait_for_text "save? (Y/N)"
tm send-keys -t ed n
wait_for_text "txq ended with 0"
echo "macros_test: pass"
