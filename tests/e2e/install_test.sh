#!/usr/bin/env bash
# txq installed like a Linux program: `cmake --install` into a temporary
# prefix, then, from another directory and without TXQ set, the installed
# txq draws a picture, its F1 shows the help found under share/txq, a
# setting changed with the installed txqcfg lands in the user's XDG folder
# and nowhere else, and the manual page renders; the desktop entry and its
# icon are in place. Last, the Debian package
# made by cpack holds the programs, the manual pages and share/txq.
# Usage: install_test.sh PATH-TO-TXQ (in its build folder)
set -euo pipefail

build=$(dirname "$(realpath "$1")")
source "$(dirname "$0")/tmux_lib.sh"
unset TXQ
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  fail "cmake --install failed"
}
for f in bin/txq bin/txqcfg share/txq/TXQ.HLP share/txq/TXQ.CFG share/txq/TxqIntro.bin share/txq/BLOCK.FNT share/txq/PCBOARD.CFG \
  share/man/man1/txq.1.gz share/man/man1/txqcfg.1.gz share/applications/txq.desktop \
  share/icons/hicolor/48x48/apps/txq.png; do
  [ -e "$prefix/$f" ] || fail "the install has no $f"
done

export HOME="$work/user"
export XDG_CONFIG_HOME="$work/user/config"
export XDG_STATE_HOME="$work/user/state"
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere"
printf '\033[1;33mHello\r\n' >pic.ans
"$prefix/bin/txq" --render pic.ans pic.png || fail "the installed txq --render failed"
[ -s pic.png ] || fail "--render wrote no picture"

# F1 in the installed editor shows the help from share/txq.
txq="$prefix/bin/txq"
open_pane "$work/elsewhere"
start_editor pic.ans
tm send-keys -t "$pane" F1
wait_for_text "edits pictures of text"
tm send-keys -t "$pane" Escape
wait_for_gone "edits pictures of text"
tm send-keys -t "$pane" M-x
wait_for_text "txq ended with 0 in $work/elsewhere"

# The installed txqcfg writes TXQ.CFG into the XDG folder and nothing
# into the installed data.
before=$(cd "$prefix" && find . -type f -newer "$work/install.log" | sort)
run_in_pane "$(printf '%q' "$prefix/bin/txqcfg")"
wait_for_row 2 "Default tabsize....(1-79).:  3"
sleep 1
tm send-keys -t "$pane" Up
sleep 0.5
tm send-keys -t "$pane" Tab DC 7 Tab
wait_for_row 2 "Default tabsize....(1-79).:  7"
tm send-keys -t "$pane" F10
wait_for_text "txq ended with 0 in $work/elsewhere"
grep -qxF $'TABSIZE = 7\r' "$XDG_CONFIG_HOME/txq/TXQ.CFG" || fail "the new TXQ.CFG is not in the XDG folder"
grep -qxF $'TABSIZE = 3\r' "$prefix/share/txq/TXQ.CFG" || fail "the shipped TXQ.CFG was changed"
after=$(cd "$prefix" && find . -type f -newer "$work/install.log" | sort)
[ "$before" = "$after" ] || fail "files changed under the prefix: $after"
[ -z "$(ls -A "$work/elsewhere" | grep -v '^pic\.')" ] || fail "files written into the current directory: $(ls "$work/elsewhere")"

# The manual page renders.
if command -v man >/dev/null; then
  man -l "$prefix/share/man/man1/txq.1.gz" 2>/dev/null | grep -q "TXQ" || fail "man -l txq.1 shows nothing"
fi

# The Debian package: built by cpack, it lists the programs, the manual
# pages and the data.
if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    fail "cpack -G DEB failed"
  }
  deb=$(ls "$work"/deb/txq_*.deb)
  listing=$(dpkg -c "$deb")
  for f in ./usr/bin/txq ./usr/bin/txqcfg ./usr/share/man/man1/txq.1.gz ./usr/share/txq/TXQ.HLP \
    ./usr/share/doc/txq/copyright; do
    grep -q " $f\$" <<<"$listing" || fail "the package lacks $f"
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  [[ "$depends" == *libc6* ]] || fail "the package's dependencies were not computed: \"$depends\""
  if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
    if grep -q '^E:' "$work/lintian.log"; then
      cat "$work/lintian.log"
      fail "lintian finds errors in the package"
    fi
  fi
fi
echo "install test passed"
