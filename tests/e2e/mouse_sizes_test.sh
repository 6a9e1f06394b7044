#!/usr/bin/env bash
# The mouse and the terminal's size, end to end: the editor in an 80 x 24
# tmux pane (the status line on row 24, the character chart above it), SGR
# mouse reports typed into the pane move the cursor and mark a block, and
# resizing the window to 100 x 40 and back to 80 x 25 redraws the screen
# with nothing left over. The mouse reports are asked for while the editor
# runs and given back when it ends.
# Usage: mouse_sizes_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"

own_home
tm new-session -d -s "$pane" -x 80 -y 24 -c "$work" sh
tm set-option -g status off
tm resize-window -t "$pane" -x 80 -y 24 >/dev/null 2>&1 || true
size=$(tm display-message -p -t "$pane" '#{pane_width}x#{pane_height}')
[ "$size" = "80x24" ] || fail "the pane is $size, not 80x24"
printf 'one\r\ntwo\r\nthree\r\n' >"$work/pic.ans"
start_editor pic.ans
wait_for_row 24 "X: 1 Y:  1"
wait_for_row 2 "one"
wait_for_format '#{mouse_sgr_flag}#{mouse_button_flag}' 11

# The character chart, the popup that reaches lowest, ends above the status line.
tm send-keys -t ed F9
wait_for_text "Asciivalue:"
pane_text | sed -n 23p | grep -qF "Asciivalue:" || fail "the chart's bottom line is not on row 23"
wait_for_row 24 "X: 1 Y:  1"
tm send-keys -t ed Escape
wait_for_gone "Asciivalue:"

# A click on column 10 of row 5 (page line 4) puts the cursor there.
tm send-keys -t ed -H 1b 5b 3c 30 3b 31 30 3b 35 4d 1b 5b 3c 30 3b 31 30 3b 35 6d
wait_for_row 24 "X:10 Y:  4"
wait_for_format '#{cursor_x},#{cursor_y}' 9,4

# A drag from (2,2) to (4,3) marks a block and opens the block list on it.
tm send-keys -t ed -l $'\e[<0;2;2M\e[<32;3;3M\e[<32;4;3M\e[<0;4;3m'
wait_for_text "Choose command from the list"
wait_for_text "View screen"
tm send-keys -t ed Escape
wait_for_gone "View screen"
wait_for_row 2 "one"

# Larger: 40 rows in the 25-line mode, the status line at the bottom and
# nowhere else; nothing past column 80.
tm resize-window -t "$pane" -x 100 -y 40
wait_for_row 40 "X:"
[ "$(pane_text | grep -c 'X:')" = 1 ] || fail "the status line shows more than once"
pane_text | awk 'length($0) > 80 { exit 1 }' || fail "something was drawn past column 80"

# And back to 80 x 25.
tm resize-window -t "$pane" -x 80 -y 25
wait_for_row 25 "X:"
[ "$(pane_text | grep -c 'X:')" = 1 ] || fail "the status line shows more than once"
wait_for_row 2 "one"
wait_for_row 4 "three"

# The way out gives the mouse back.
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"
wait_for_format '#{mouse_sgr_flag}#{mouse_button_flag}#{mouse_any_flag}' 000
echo "PASS"
