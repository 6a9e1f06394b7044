#!/usr/bin/env bash
# Saves an ANSI file that another program wrote: the editor loads it from the
# command line in an 80 x 25 tmux pane, a cell is changed, F2 confirms the
# save options and writes the file, and Alt-X then ends the editor without a
# question. Started again on the saved file, the editor shows the change.
# Usage: save_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"

own_home
mkdir -p "$work/pics"
# A picture as other programs write it: colours with several parameters,
# cursor-forward runs, erase to the end of the line, CR LF line ends.
printf '\033[0m\033[2J\033[1;33;44mHELLO\033[0m\033[5C\033[32mworld\033[K\r\n' >"$work/pics/pic.ans"
printf '\033[1;36msecond line\033[0m\r\n' >>"$work/pics/pic.ans"
open_pane

start_editor "$work/pics/pic.ans"
wait_for_row 2 "HELLO     world"
wait_for_row 3 "second line"

# The cursor is at the top left after the load: overwrite the H.
tm send-keys -t ed Insert
tm send-keys -t ed -l "J"
wait_for_row 2 "JELLO     world"
wait_for_row 25 "X: 2 Y:  1 P:1 *"

tm send-keys -t ed F2
wait_for_text "Saveoptions"
wait_for_text "Filename...: $work/pics/pic"
tm send-keys -t ed NPage Enter
wait_for_row 25 "X: 2 Y:  1 P:1  "

tm send-keys -t ed M-x
wait_for_text "txq ended with 0"
if tm capture-pane -p -t ed | grep -qF "This file has been modified"; then
  fail "Alt-X asked about a page that was saved"
fi

# The file was replaced whole, with nothing left beside it.
[ "$(ls -A "$work/pics")" = "pic.ans" ] || fail "the directory holds $(ls -A "$work/pics")"
grep -q 'ELLO' "$work/pics/pic.ans" || fail "the saved file has no ELLO"
if grep -q 'HELLO' "$work/pics/pic.ans"; then fail "the saved file still has HELLO"; fi

# Loaded again, the picture shows the change and the rest as it was.
start_editor "$work/pics/pic.ans"
wait_for_row 2 "JELLO     world"
wait_for_row 3 "second line"
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"
echo "PASS"
