#!/usr/bin/env bash
# Runs the real binary's tools the way a script would: no terminal, no TERM,
# standard input closed. Checks outputs, messages and exit statuses.
# Usage: cli_tools_test.sh PATH-TO-TXQ
set -uo pipefail

txq=$(realpath "$1")
work=$(mktemp -d /tmp/txq-cli-e2e-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset TERM COLORTERM
export TXQ="$work"  # home directory without a settings file: the defaults

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run STATUS ARGS...: runs txq with no terminal; checks the exit status and
# keeps standard output and error in out.txt and err.txt.
run() {
  local want=$1
  shift
  setsid "$txq" "$@" </dev/null >out.txt 2>err.txt
  local got=$?
  [ "$got" = "$want" ] || fail "txq $* exited $got, not $want; stderr: $(cat err.txt)"
}

expect_err() {
  grep -qF -- "$1" err.txt || fail "stderr lacks \"$1\": $(cat err.txt)"
}

printf '\033[0;1;33;44mHello\033[0m there\r\n\033[31mline two' >pic.ans

run 0 --help
for option in --convert --render --cat --from --to --ice --blink --keys /IMPORT=; do
  grep -qF -- "$option" out.txt || fail "--help does not list $option"
done

run 0 --render pic.ans pic.png
[ "$(head -c 8 pic.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "pic.png is no PNG"
[ -s out.txt ] && fail "--render wrote to standard output"

run 0 --cat pic.ans
[ "$(wc -l <out.txt)" = 2 ] || fail "--cat gave $(wc -l <out.txt) lines, not 2"
grep -qF "Hello" out.txt || fail "--cat lost the text"

run 0 --convert pic.ans copy.avt
run 0 --convert copy.avt back.ans
run 0 --render back.ans back.png
cmp -s pic.png back.png || fail "ANSI -> Avatar -> ANSI changed the picture"

run 1 --cat missing.ans
expect_err "txq: cannot read missing.ans: No such file or directory"
run 1 --render pic.ans nodir/pic.png
expect_err "txq: cannot write nodir/pic.png"
[ -e nodir ] && fail "a failed write left something behind"
run 2 --render pic.ans
expect_err "txq: --render needs IN and OUT.png"
run 2 --convert pic.ans out.gif
expect_err "cannot tell the format of out.gif"
[ -e out.gif ] && fail "a refused conversion wrote out.gif"
run 2 --cat pic.ans --sideways
expect_err "unknown option --sideways"

# A write that fails half way (here: the file size limit) leaves the old
# file as it was and no scratch file beside it.
for ((i = 1; i <= 60; i++)); do printf '\033[3%dm%s\r\n' $((i % 8)) "line $i of a picture too large to write"; done >big.ans
echo "old contents" >keep.png
echo "old contents" >keep.ans
for args in "--render big.ans keep.png" "--convert big.ans keep.ans"; do
  (trap '' XFSZ; ulimit -f 1; exec setsid "$txq" $args </dev/null >out.txt 2>err.txt)
  status=$?
  [ "$status" = 1 ] || fail "txq $args under a size limit exited $status, not 1"
  expect_err "File too large"
done
[ "$(cat keep.png)" = "old contents" ] || fail "keep.png changed"
[ "$(cat keep.ans)" = "old contents" ] || fail "keep.ans changed"
# The tune of a 6 KB file lasts seven hours (3,000 dotted whole notes at the
# slowest tempo): the WAV file holds its first 10 minutes, and is written as
# it is made, so the memory used stays small (holding the samples would take
# over 100 MB). /usr/bin/time measures the peak.
{ printf '\033[MF T32 L1 '; for ((i = 0; i < 3000; i++)); do printf 'C.'; done; printf '\016'; } >long.ans
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f %M -o rss.txt setsid "$txq" --play long.ans --wav long.wav </dev/null >out.txt 2>err.txt
  status=$?
  [ "$status" = 0 ] || fail "txq --play long.ans --wav exited $status: $(cat err.txt)"
  expect_err "txq: long.ans: the tune lasts 7:01:54; the WAV file holds its first 10:00"
  [ "$(stat -c %s long.wav)" = $((44 + 10 * 60 * 48000 * 2)) ] || fail "long.wav has $(stat -c %s long.wav) bytes"
  rss=$(tail -n 1 rss.txt)
  ((rss < 32768)) || fail "writing the WAV file took $rss KB of memory at its peak"
  rm -f long.wav rss.txt
else
  echo "note: /usr/bin/time is not installed (scripts/install-deps.sh installs it): the WAV file's memory is not measured"
fi

leftover=$(ls -A | grep -v -x -e pic.ans -e pic.png -e copy.avt -e back.ans -e back.png -e out.txt -e err.txt \
  -e big.ans -e keep.png -e keep.ans -e long.ans)
[ -z "$leftover" ] && : || fail "files left behind: $leftover"

if ((failures)); then
  echo "$failures failed"
  exit 1
fi
echo "cli tools: all checks passed"
