#!/usr/bin/env bash
# Runs inside the terminal under test: gives the terminal a palette and a
# cursor style of the user's own (as a user's shell start-up might), reads
# the 16 palette entries and the cursor style, runs the command given, reads
# what a shell would get from the terminal right after it, and reads the
# palette, the cursor style and the meta key's mode again. Everything goes
# into files in directory $1: palette-before, cursor-before, meta-before,
# status, stray, palette-after, cursor-after, meta-after, and done last.
# Usage: terminal_probe.sh DIR COMMAND...
out=$1
shift

# The 16 answers to OSC 4 queries, one "N rgb:..." a line; a cursor
# position request goes last, as its answer ends the wait.
read_palette() {
  local saved answers
  saved=$(stty -g)
  stty raw -echo
  printf '\033]4;%d;?\007' {0..15} >/dev/tty
  printf '\033[6n' >/dev/tty
  IFS= read -r -s -d R -t 3 answers
  stty "$saved"
  printf '%s' "$answers" | tr '\a\033' '\n\n' | sed -n 's/.*\]4;\([0-9]*\);\(rgb:[0-9a-fA-F/]*\).*/\1 \2/p'
}

# The answer to a DECRQSS for the cursor style (DECSCUSR): "2" for a steady
# block; nothing when the terminal does not answer.
read_cursor_style() {
  local saved answer
  saved=$(stty -g)
  stty raw -echo
  printf '\033P$q q\033\\' >/dev/tty
  printf '\033[6n' >/dev/tty
  IFS= read -r -s -d R -t 3 answer
  stty "$saved"
  printf '%s' "$answer" | tr '\033' '\n' | sed -n 's/^P1\$r\([0-9]*\) q.*/\1/p'
}

# The answer to a DECRQM for xterm's "meta sends escape" mode: 1 set, 2
# reset, 0 unknown to the terminal; nothing when it does not answer.
read_meta_mode() {
  local saved answer
  saved=$(stty -g)
  stty raw -echo
  printf '\033[?1036$p' >/dev/tty
  printf '\033[6n' >/dev/tty
  IFS= read -r -s -d R -t 3 answer
  stty "$saved"
  printf '%s' "$answer" | tr '\033' '\n' | sed -n 's/^\[?1036;\([0-9]*\)\$y.*/\1/p'
}

# Colours no terminal has by default (none of them a VGA colour), and a
# steady block cursor where terminals start with a blinking one.
for n in {0..15}; do
  printf '\033]4;%d;rgb:%02x/%02x/%02x\033\\' "$n" $((n * 16 + 3)) $((250 - n * 13)) $((n * 7 + 40))
done >/dev/tty
printf '\033[2 q' >/dev/tty

read_palette >"$out/palette-before"
read_cursor_style >"$out/cursor-before"
read_meta_mode >"$out/meta-before"
"$@"
echo $? >"$out/status"
# What arrives in the next half second would land at the shell's prompt.
saved=$(stty -g)
stty raw -echo
IFS= read -r -s -d '' -t 0.5 stray
stty "$saved"
printf '%s' "$stray" >"$out/stray"
read_palette >"$out/palette-after"
read_cursor_style >"$out/cursor-after"
read_meta_mode >"$out/meta-after"
touch "$out/done"
sleep 2
