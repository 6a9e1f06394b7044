#!/usr/bin/env bash
# A picture taller than a page allocated by hand: 400 lines of ANSI load
# whole in an 80 x 25 tmux pane, Ctrl-PgDn and Ctrl-End reach line 400 and
# the status line says so, a change on that line is saved, and the editor
# started again on the saved file shows all 400 lines with the change.
# Usage: tall_picture_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"

own_home
mkdir -p "$work/pics"
{
  printf '\033[0m\033[2J'
  for ((i = 1; i <= 400; i++)); do printf '\033[1;3%dmline %d\033[0m\r\n' $((i % 7 + 1)) "$i"; done
} >"$work/pics/tall.ans"
open_pane

start_editor "$work/pics/tall.ans"
wait_for_row 2 "line 1"
wait_for_row 24 "line 23"
if pane_shows "File to big"; then fail "a 400-line picture was cut"; fi

# The page's last line at the bottom of the view.
tm send-keys -t ed C-NPage
wait_for_row 24 "line 400"
wait_for_row 23 "line 399"
wait_for_row 25 "X: 1 Y:400 P:1"
tm send-keys -t ed C-Home
wait_for_row 25 "X: 1 Y:378 P:1"
tm send-keys -t ed C-End
wait_for_row 25 "X: 1 Y:400 P:1"

# Overwrite the l of the last line and save.
tm send-keys -t ed Insert
tm send-keys -t ed -l "L"
wait_for_row 24 "Line 400"
tm send-keys -t ed F2
wait_for_text "Saveoptions"
tm send-keys -t ed NPage Enter
wait_for_row 25 "X: 2 Y:400 P:1  "
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"

# Its text without the escape sequences: every line there, the change too.
plain=$(sed 's/\x1b\[[0-9;]*[A-Za-z]//g' "$work/pics/tall.ans")
[ "$(grep -c '^line [0-9]*' <<<"$plain")" = 399 ] || fail "the saved file lost lines"
grep -q '^Line 400' <<<"$plain" || fail "the saved file has no Line 400"

# Loaded again: every line there, the change on line 400.
start_editor "$work/pics/tall.ans"
wait_for_row 2 "line 1"
if pane_shows "File to big"; then fail "the saved picture was cut"; fi
tm send-keys -t ed C-NPage
wait_for_row 24 "Line 400"
wait_for_row 23 "line 399"
wait_for_row 25 "X: 1 Y:400 P:1"
# Three views up from the top at line 378.
tm send-keys -t ed PPage PPage PPage
wait_for_row 2 "line 309"
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"
echo "PASS"
