#!/usr/bin/env bash
# Runs inside the terminal under test: reads the terminal's 16 palette
# entries, runs the command given, reads what a shell would get from the
# terminal right after it, and reads the palette again. Everything goes
# into files in directory $1: palette-before, status, stray, palette-after,
# and done last.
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

read_palette >"$out/palette-before"
"$@"
echo $? >"$out/status"
# What arrives in the next half second would land at the shell's prompt.
saved=$(stty -g)
stty raw -echo
IFS= read -r -s -d '' -t 0.5 stray
stty "$saved"
printf '%s' "$stray" >"$out/stray"
read_palette >"$out/palette-after"
touch "$out/done"
sleep 2
