#!/usr/bin/env bash
# Runs the COM programs txq writes in a real DOS machine (DOSBox, headless)
# and reads the colour text screen back: a 60-line picture must fill screen
# memory with its first 50 lines cell for cell, a 3-line one must replace
# only its own 3 lines, and the bare program of an empty picture must end
# without touching the screen. A DOS program of the test's own, assembled
# below by hand, copies screen memory (B800:0000, 50 lines) to a file.
# Usage: com_dosbox_test.sh PATH-TO-TXQ
set -uo pipefail

txq=$(realpath "$1")
if ! command -v dosbox >/dev/null; then
  echo "SKIP: DOSBox is not installed (Debian package dosbox)"
  exit 77
fi
work=$(mktemp -d /tmp/txq-com-e2e-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir dos
export TXQ="$work" HOME="$work"  # the default settings; DOSBox keeps nothing of the user's

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The pictures, and the cells their pages must hold: every line fully written
# with a cursor position, characters 32..255 but 127 (none the ANSI reader
# takes as a code), every foreground, background and the blink bit.
python3 - <<'PY'
ANSI = [0, 4, 2, 6, 1, 5, 3, 7]  # the escape code's number of each PC colour

def picture(lines, seed):
    ansi, cells = bytearray(b"\x1b[0m\x1b[2J"), bytearray()
    for y in range(1, lines + 1):
        ansi += b"\x1b[%d;1H" % y
        for x in range(1, 81):
            n = (y * 80 + x) * 7 + seed
            ch = 32 + n % 224
            if ch == 127:
                ch = 176
            fg, bg, blink = (n // 3) % 16, (n // 5) % 8, (n // 11) % 2
            sgr = [0] + ([1] if fg > 7 else []) + ([5] if blink else []) + [30 + ANSI[fg % 8], 40 + ANSI[bg]]
            ansi += b"\x1b[" + b";".join(b"%d" % p for p in sgr) + b"m" + bytes([ch])
            cells += bytes([ch, fg | bg << 4 | blink << 7])
    return bytes(ansi), bytes(cells)

for name, lines, seed in (("tall", 60, 1), ("short", 3, 5)):
    ansi, cells = picture(lines, seed)
    open(name + ".ans", "wb").write(ansi)
    open(name + ".cells", "wb").write(cells)
open("empty.ans", "wb").write(b"")
PY

for name in tall short empty; do
  upper=$(echo "$name" | tr a-z A-Z)
  "$txq" --convert "$name.ans" "dos/$upper.COM" </dev/null >/dev/null 2>err.txt ||
    fail "txq --convert $name.ans $upper.COM: $(cat err.txt)"
done
[ "$(stat -c %s dos/EMPTY.COM)" = 25 ] || fail "the empty picture's program is not 25 bytes"
cmp -s <(tail -c +26 dos/TALL.COM | head -c 8000) <(head -c 8000 tall.cells) ||
  fail "TALL.COM does not hold lines 1..50 of the page after the stub"

# DUMPn.COM: writes the 8000 bytes at B800:0000 to SCREENn.BIN.
#   100 B4 3C      mov ah,3Ch       create the file
#   102 31 C9      xor cx,cx
#   104 BA 26 01   mov dx,0126h     its name
#   107 CD 21      int 21h
#   109 72 16      jc  0121h
#   10B 89 C3      mov bx,ax        the handle
#   10D 1E         push ds
#   10E B8 00 B8   mov ax,0B800h
#   111 8E D8      mov ds,ax
#   113 31 D2      xor dx,dx        from B800:0000
#   115 B9 40 1F   mov cx,8000
#   118 B4 40      mov ah,40h       write
#   11A CD 21      int 21h
#   11C 1F         pop ds
#   11D B4 3E      mov ah,3Eh       close
#   11F CD 21      int 21h
#   121 B8 00 4C   mov ax,4C00h     end
#   124 CD 21      int 21h
#   126 "SCREENn.BIN", 0
dump_code='\xB4\x3C\x31\xC9\xBA\x26\x01\xCD\x21\x72\x16\x89\xC3\x1E\xB8\x00\xB8\x8E\xD8\x31\xD2\xB9\x40\x1F\xB4\x40\xCD\x21\x1F\xB4\x3E\xCD\x21\xB8\x00\x4C\xCD\x21'
for n in 1 2; do
  printf "$dump_code"'SCREEN%d.BIN\0' "$n" >"dos/DUMP$n.COM"
done

cat >dosbox.conf <<CONF
[sdl]
output=surface
[dosbox]
machine=svga_s3
[cpu]
core=auto
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[midi]
mpu401=none
[sblaster]
sbtype=none
[gus]
gus=false
[autoexec]
@echo off
mount c "$work/dos"
c:
TALL.COM
DUMP1.COM
SHORT.COM
EMPTY.COM
DUMP2.COM
exit
CONF

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -conf dosbox.conf </dev/null >dosbox.txt 2>&1
status=$?
# DOSBox that cannot start (no SDL video or audio driver here) ends with an
# error before running anything; one that ran but hung or left no dump fails.
if [ ! -e dos/SCREEN1.BIN ] && [ "$status" != 0 ] && [ "$status" != 124 ]; then
  echo "SKIP: DOSBox cannot run here (exit status $status): $(tail -3 dosbox.txt | tr '\n' ' ')"
  exit 77
fi
[ "$status" = 0 ] || fail "DOSBox ended with status $status (124: it hung): $(tail -3 dosbox.txt | tr '\n' ' ')"

for f in SCREEN1.BIN SCREEN2.BIN; do
  [ "$(stat -c %s "dos/$f" 2>/dev/null)" = 8000 ] || fail "$f does not hold the 8000 bytes of screen memory"
done
# Lines beyond the 25 shown land in screen memory below them.
cmp -s dos/SCREEN1.BIN <(head -c 8000 tall.cells) ||
  fail "after TALL.COM screen memory is not lines 1..50 of the page: $(cmp dos/SCREEN1.BIN <(head -c 8000 tall.cells))"
# The short picture replaces its 3 lines, the rest stays; the empty one changes nothing.
cmp -s dos/SCREEN2.BIN <(cat short.cells; tail -c +481 tall.cells | head -c 7520) ||
  fail "after SHORT.COM and EMPTY.COM screen memory is not 3 new lines over the old: $(cmp dos/SCREEN2.BIN <(cat short.cells; tail -c +481 tall.cells | head -c 7520))"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "COM programs in DOSBox: OK"
