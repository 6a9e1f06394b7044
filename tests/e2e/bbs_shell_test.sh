#!/usr/bin/env bash
# BBS codes and the OS shell in a real terminal (tmux): with a code list
# named in TXQ.CFG, Alt-S types a code from the list and Alt-U shows it as
# its run of X until a key brings the page back; Alt-Z gives the terminal
# back as it was found, a command typed in the shell runs there (in the
# editor's directory), and exit returns to the same picture and status
# line; after Alt-X the terminal's modes are those it had before txq started.
# Usage: bbs_shell_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
own_home
printf '; the test list\r\n^A "Caller name" 12\r\n' >"$work/home/CODES.CFG"
printf 'BBSCONFIGFILENAME = CODES.CFG\r\n' >>"$work/home/TXQ.CFG"
export COMSPEC=/bin/sh
mkdir -p "$work/pics"
: >"$work/pics/pic.ans"
open_pane "$work"

# The terminal's modes as tmux sees them.
modes='#{alternate_on} #{cursor_flag} #{insert_flag} #{keypad_cursor_flag} #{keypad_flag} #{wrap_flag} #{origin_flag} #{mouse_any_flag} #{mouse_sgr_flag} #{scroll_region_upper} #{scroll_region_lower}'
modes_now() { tm display-message -p -t "$pane" "$modes"; }
modes_are() { [ "$(modes_now)" = "$1" ]; }
before=$(modes_now)

start_editor "$work/pics/pic.ans"
wait_for_format '#{alternate_on}' 1
tm send-keys -t "$pane" -l "Hi "
wait_for_row 2 "Hi"
# Alt-S on a blank cell: the list; Enter types its first code, the cursor stays.
tm send-keys -t "$pane" M-s
wait_for_text "BBSCodes   Page (1/1)"
wait_for_text "Caller name"
tm send-keys -t "$pane" Enter
wait_for_gone "BBSCodes"
wait_for_row 2 "Hi ☺"
wait_for_row 25 "X: 4 Y:  1"
# Alt-S on the code names it.
tm send-keys -t "$pane" M-s
wait_for_text "Code identified as Caller name. Press any key..."
tm send-keys -t "$pane" Space
wait_for_gone "Code identified"
# Alt-U: the code as wide as the board's text; a key brings the page back.
tm send-keys -t "$pane" M-u
wait_for_row 2 "Hi XXXXXXXXXXXX"
wait_for_text "UNFURL BBSCODES - Press any key"
tm send-keys -t "$pane" Space
wait_for_row 2 "Hi ☺"
wait_for_gone "UNFURL"

picture=$(pane_text | sed -n 1,24p)
status=$(pane_text | sed -n 25p)
# Alt-Z: the terminal as it was found, the banner, then the shell.
tm send-keys -t "$pane" M-z
wait_for_text "Type EXIT to return to TXQ."
wait_for_format '#{alternate_on}' 0
retry modes_are "$before" || fail "while the shell runs the modes are \"$(modes_now)\", not \"$before\""
tm send-keys -t "$pane" -l 'echo "shell ran $((6 * 7)) in $(pwd)"'
tm send-keys -t "$pane" Enter
wait_for_text "shell ran 42 in $work/pics"
tm send-keys -t "$pane" -l exit
tm send-keys -t "$pane" Enter
wait_for_format '#{alternate_on}' 1
wait_for_row 25 "$status"
[ "$(pane_text | sed -n 1,24p)" = "$picture" ] || fail "the picture differs after the shell"
# The editor takes keys again, at the cursor it had.
tm send-keys -t "$pane" -l "!"
wait_for_row 2 "Hi !☺"

tm send-keys -t "$pane" M-x
wait_for_text "save? (Y/N)"
tm send-keys -t "$pane" n
wait_for_text "txq ended with 0 in $work"
retry modes_are "$before" || fail "after txq the modes are \"$(modes_now)\", not \"$before\""
echo "PASS"
