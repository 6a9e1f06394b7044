#!/usr/bin/env bash
# Makes an animated picture in an 80 x 25 tmux pane: F5 starts animation
# mode on a loaded picture, Alt-K marks a rectangle over the text, C
# (chess) adds its cells, V shows the markers appear, Enter leaves; the
# PAGE/ANIM menu plays the animation; F2 with the Animation option (F10)
# saves it as an animated ANSI file. Started again on the file, the editor
# has the picture and its order back: animation mode shows the written
# cells as the sequence.
# Usage: animation_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"

own_home
mkdir -p "$work/pics"
printf '\033[0m\033[2J\033[1;33;44mHELLO\033[0m world\r\n\033[1;36msecond\033[0m\r\n' >"$work/pics/pic.ans"
open_pane

start_editor "$work/pics/pic.ans"
wait_for_row 2 "HELLO world"

tm send-keys -t ed F5
wait_for_text "AnimationMode -   Mark    Markmethod: 1   Animated:    0"
# Alt-K: a rectangle over both lines of text, Space at either corner.
tm send-keys -t ed M-k
tm send-keys -t ed Space Right Right Right Right Right Right Right Right Right Right Down Space
wait_for_text "cIrcle VGA"
tm send-keys -t ed -l "C"
wait_for_text "Animated:   22"
tm send-keys -t ed -l "3"
wait_for_text "Markmethod: 3"
tm send-keys -t ed -l "V"
wait_for_text "Animated:   22"
tm send-keys -t ed Enter
wait_for_gone "AnimationMode"
wait_for_row 2 "HELLO world"

# PAGE/ANIM "View animation" plays it and waits for a key.
tm send-keys -t ed F10
tm send-keys -t ed -l "PV"
wait_for_text "Press any key to continue..."
wait_for_row 2 "HELLO world"
tm send-keys -t ed Space
wait_for_gone "Press any key to continue..."

tm send-keys -t ed F2
wait_for_text "Saveoptions"
wait_for_text "Animation..:         OFF"
tm send-keys -t ed F10
wait_for_text "Animation..:         ON"
tm send-keys -t ed NPage Enter
wait_for_gone "Saveoptions"
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"

# Every cell placed by a cursor position of its own where it does not
# follow the last, the cursor ending below the picture.
grep -q $'\033\\[1;5H' "$work/pics/pic.ans" || fail "the saved file places no cell at column 5"
grep -q $'\033\\[3;1H\033\\[0m' "$work/pics/pic.ans" || fail "the saved file does not end below the picture"

start_editor "$work/pics/pic.ans"
wait_for_row 2 "HELLO world"
wait_for_row 3 "second"
tm send-keys -t ed F5
# The cleared screen's blanks were left out: the written cells are the sequence.
wait_for_text "Animated:   16"
tm send-keys -t ed Escape
wait_for_gone "AnimationMode"
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"
echo "PASS"
