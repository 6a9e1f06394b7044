#!/usr/bin/env bash
# Saves an ANSI file that another program wrote: the editor loads it from the
# command line in an 80 x 25 tmux pane, a cell is changed, F2 confirms the
# save options and writes the file, and Alt-X then ends the editor without a
# question. Started again on the saved file, the editor shows the change.
# Usage: save_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed (scripts/install-deps.sh installs it)"
  exit 1
fi

export TERM=xterm-256color
export LC_ALL=C.UTF-8
export PS1='$ '
unset TMUX COLORTERM
socket="txq-save-test-$$"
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

# Starts the editor on $1 and waits until it shows the picture.
start_editor() {
  local command
  printf -v command '%q %q; echo "txq ended with $?"' "$txq" "$1"
  tm send-keys -t ed -l "clear; $command"
  tm send-keys -t ed Enter
  wait_for_text "TXQ v1.22"
}

# The editor's own files go to a home of the test's own.
mkdir -p "$work/home" "$work/pics"
export TXQ="$work/home"
for file in TxqIntro.bin TXQ.CFG; do
  cp "$(dirname "$txq")/$file" "$work/home/" 2>/dev/null || true
done

# A picture as other programs write it: colours with several parameters,
# cursor-forward runs, erase to the end of the line, CR LF line ends.
printf '\033[0m\033[2J\033[1;33;44mHELLO\033[0m\033[5C\033[32mworld\033[K\r\n' >"$work/pics/pic.ans"
printf '\033[1;36msecond line\033[0m\r\n' >>"$work/pics/pic.ans"

tm new-session -d -s ed -x 80 -y 25 -c "$work" sh
tm set-option -g status off
tm resize-window -t ed -x 80 -y 25 >/dev/null 2>&1 || true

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
