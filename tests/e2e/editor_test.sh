#!/usr/bin/env bash
# Runs the editor in a detached 80 x 25 tmux pane: the intro shows, typed
# text appears with the status line following the cursor, Alt-X asks about
# the unsaved page and ends the editor, and the terminal comes back as it was,
# in the directory the editor was started from.
# Usage: editor_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed (scripts/install-deps.sh installs it)"
  exit 1
fi

export TERM=xterm-256color
export LC_ALL=C.UTF-8
export PS1='$ '
unset TMUX COLORTERM TXQ
socket="txq-editor-test-$$"
work=$(mktemp -d)
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tm capture-pane -p -t ed 2>/dev/null || true
  exit 1
}

# Waits up to 10 s until the pane shows the fixed text $1.
wait_for_text() {
  local text=$1 i
  for ((i = 0; i < 200; i++)); do
    if tm capture-pane -p -t ed | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  fail "the pane never showed \"$text\""
}

# Waits up to 10 s until row $1 (1-based) of the pane starts with $2.
wait_for_row() {
  local row=$1 text=$2 i line
  for ((i = 0; i < 200; i++)); do
    line=$(tm capture-pane -p -t ed | sed -n "${row}p")
    if [[ "$line" == "$text"* ]]; then return 0; fi
    sleep 0.05
  done
  fail "row $row is \"$line\", wanted it to start with \"$text\""
}

wait_for_format() {
  local format=$1 want=$2 i got
  for ((i = 0; i < 200; i++)); do
    got=$(tm display-message -p -t ed "$format")
    if [ "$got" = "$want" ]; then return 0; fi
    sleep 0.05
  done
  fail "$format is \"$got\", wanted \"$want\""
}

mkdir -p "$work/start" "$work/pics"
: >"$work/pics/pic.ans"  # an empty picture: a missing one would be reported in a box
tm new-session -d -s ed -x 80 -y 25 -c "$work/start" sh
tm set-option -g status off
tm resize-window -t ed -x 80 -y 25 >/dev/null 2>&1 || true
size=$(tm display-message -p -t ed '#{pane_width}x#{pane_height}')
[ "$size" = "80x25" ] || fail "the pane is $size, not 80x25"

# The picture named on the command line makes the editor change into its
# directory; the editor must come back.
printf -v command '%q %q; echo "txq ended with $?"; echo "now in $(pwd)"' "$txq" "$work/pics/pic.ans"
tm send-keys -t ed -l "$command"
tm send-keys -t ed Enter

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

wait_for_text "txq ended with 0"
wait_for_text "now in $work/start"
wait_for_format '#{alternate_on}' 0
wait_for_format '#{cursor_flag}' 1
if tm capture-pane -p -t ed | grep -qF "TXQ v1.22"; then
  fail "the editor's screen is still showing"
fi
echo "PASS"
