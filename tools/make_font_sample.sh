#!/usr/bin/env bash
# Types the README's font sample with the shipped fonts in a real txq (in a
# tmux pane of its own), saves it as docs/fonts.ans and draws
# docs/fonts.png from it with txq --render.
#   tools/make_font_sample.sh [build-dir]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
socket="font-sample-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$work/home"
cp "$build"/TXQ.CFG "$build"/TxqIntro.bin "$build"/*.FNT "$work/home/"
# An empty picture of that name, so that the editor saves under it.
: >"$work/fonts.ANS"

tm new-session -d -s sample -x 80 -y 25 \
  "env TXQ=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state TXQ_COLOURS=16 $build/txq $work/fonts.ANS"
shown() { tm capture-pane -p -t sample | grep -qF -- "$1"; }
wait_for() {
  for ((i = 0; i < 100; i++)); do
    if shown "$1"; then return 0; fi
    sleep 0.1
  done
  echo "the pane never showed \"$1\"" >&2
  tm capture-pane -p -t sample >&2
  exit 1
}
keys() {
  for key in "$@"; do
    tm send-keys -t sample "$key"
    sleep 0.15
  done
}

wait_for "X: 1 Y:  1"
sleep 1
keys Home

# type_with FONT-POSITION LINE TEXT: loads the font that stands at that place
# of the Load font list and types the text with its baseline on the line.
type_with() {
  local rights=$1 line=$2 text=$3
  keys F10 o l
  wait_for "LOAD FONT"
  for ((i = 0; i < rights; i++)); do keys Right; done
  keys Enter
  keys C-Home
  for ((i = 1; i < line; i++)); do keys Down; done
  keys M-n
  wait_for "Current font:"
  keys Right Right
  tm send-keys -t sample -l "$text"
  sleep 1
  keys C-Enter
}

type_with 0 6 "LARGE"
type_with 1 13 "LETTERS"
type_with 2 21 "IN TXQ!"

keys F2
wait_for "Saveoptions"
keys NPage Enter
sleep 1
keys M-x
for ((i = 0; i < 50; i++)); do
  tm has-session -t sample 2>/dev/null || break
  sleep 0.1
done
mv "$work/fonts.ANS" "$root/docs/fonts.ans"
"$build/txq" --render "$root/docs/fonts.ans" "$root/docs/fonts.png"
echo "wrote docs/fonts.ans and docs/fonts.png"
