#!/usr/bin/env bash
# ANSI music end to end: the editor loads a picture whose file carries a
# tune, says so on the status row, F7 shows the tune on the staff of the
# music editor, Esc gives the picture back, and saving the picture writes
# the tune's bytes again exactly as the file held them.
# Usage: music_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"

own_home
mkdir -p "$work/pics"
music=$(printf '\033[MF T120 L4 O3 C D E8\016')
printf 'HELLO\r\n%s\r\nworld\r\n' "$music" >"$work/pics/tune.ans"
before=$(cksum <"$work/pics/tune.ans")
open_pane

# The notice comes while the picture loads, before the status line.
printf -v command '%q %q' "$txq" "$work/pics/tune.ans"
run_in_pane "$command"
wait_for_text "AnsiMusic was found in this file. Press F7 to enter MusicEditor"
# The notice waits for a key, then the status line comes back.
wait_for_row 25 "X: 1 Y:  1"
wait_for_row 2 "HELLO"
pane_shows "»»MUSIC««" || fail "the page does not show the music marker"

tm send-keys -t ed F7
wait_for_text "Change defaultlength"
wait_for_text "Pos:    1  Note: C   Oct: 3"
# C of octave 3 is on row 19 under the cursor (characters 41-44); D and E
# follow to the right on rows 18 and 17.
row19=$(pane_text | sed -n 19p)
[ "${row19:41:1}" = "•" ] || fail "row 19 is \"$row19\", wanted the head of C at character 42"
tm send-keys -t ed End
wait_for_text "Pos:    3  Note: E   Oct: 3"

tm send-keys -t ed Escape
wait_for_row 2 "HELLO"
wait_for_row 25 "X: 1 Y:  1"
pane_shows "»»MUSIC««" || fail "the page lost the music marker"

tm send-keys -t ed F2
wait_for_text "Saveoptions"
tm send-keys -t ed NPage Enter
wait_for_gone "Saveoptions"
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"

# The editor's writer puts its own colour codes around the picture, so a
# saved file differs from this one, but not in the music.
[ "$(cksum <"$work/pics/tune.ans")" != "$before" ] || fail "the picture was not saved"
grep -qF -- "$music" "$work/pics/tune.ans" || fail "the saved file does not hold the music as it was: $(od -c "$work/pics/tune.ans" | head -20)"
grep -q 'world' "$work/pics/tune.ans" || fail "the saved file lost the picture"
echo "PASS"
