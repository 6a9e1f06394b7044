#!/usr/bin/env bash
# Pictures in the formats of other programs, opened in the real editor: a
# UTF-8 ANSI file, an XBin and a BIN (its width in its SAUCE record), each
# from the command line and from the load dialog (F3, Load), saved as ANSI
# with the save options as they come (F2, confirmed), and the saved ANSI
# file drawn by ansilove exactly as ansilove draws the original.
# Usage: scene_formats_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
command -v ansilove >/dev/null || { echo "SKIP: ansilove is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

own_home
mkdir -p "$work/pics"
# Three full lines of 80 cells: every colour (no blink bit, which ansilove
# draws differently in each format), blocks, shades, lines and letters.
python3 - "$work/pics" <<'PY'
import struct, sys
out = sys.argv[1]
art = [0xDB, 0xB2, 0xB1, 0xB0, 0xDC, 0xDF, 0xDD, 0xDE, 0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9, 0xCD, 0xBA]
text = b"SCENE FORMATS"
cells = []
for y in range(3):
    for x in range(80):
        ch = text[x] if y == 0 and x < len(text) else art[(x + y) % 16]
        cells.append((ch, ((x // 4 + y) % 16) | (((x // 9 + y) % 8) << 4)))
pairs = b"".join(bytes([c, a]) for c, a in cells)
with open(out + "/pic.xb", "wb") as f:
    f.write(b"XBIN\x1a" + struct.pack("<HHBB", 80, 3, 16, 0) + pairs)
record = b"SAUCE00" + b"bin".ljust(35) + b" " * 40 + b"20260101"
record += struct.pack("<IBBHHHHBB", len(pairs), 5, 40, 0, 0, 0, 0, 0, 0) + b"\0" * 22
with open(out + "/pic.bin", "wb") as f:
    f.write(pairs + b"\x1a" + record)
ansi = [0, 4, 2, 6, 1, 5, 3, 7]
glyphs = bytes(range(256)).decode("cp437")
u = ""
for c, a in cells:
    u += "\x1b[0;%s3%d;4%dm" % ("1;" if a & 8 else "", ansi[a & 7], ansi[a >> 4]) + glyphs[c]
with open(out + "/utf8.ans", "wb") as f:
    f.write((u + "\x1b[0m").encode("utf-8"))
# The same picture in code page 437: what ansilove draws for the UTF-8 one.
with open(out + "/cp437.ans", "wb") as f:
    f.write((u + "\x1b[0m").encode("cp437"))
PY

# The pixels of two pictures drawn by ansilove are the same.
same_drawing() {
  python3 - "$1" "$2" <<'PY' || fail "$2 is not drawn as $1"
import sys, zlib, struct
def pixels(path):
    d = open(path, "rb").read(); p = 8; idat = b""
    while p < len(d):
        n, = struct.unpack(">I", d[p:p + 4]); t = d[p + 4:p + 8]; c = d[p + 8:p + 8 + n]; p += 12 + n
        if t == b"IHDR": w, h, depth, kind = struct.unpack(">IIBB", c[:10])
        elif t == b"PLTE": pal = c
        elif t == b"IDAT": idat += c
    raw = zlib.decompress(idat); stride = (w * depth + 7) // 8; rows = []; prev = bytearray(stride); i = 0
    for y in range(h):
        f = raw[i]; line = bytearray(raw[i + 1:i + 1 + stride]); i += 1 + stride
        for x in range(stride):
            a = line[x - 1] if x else 0; b = prev[x]; c = prev[x - 1] if x else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                q = a + b - c; pa, pb, pc = abs(q - a), abs(q - b), abs(q - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        per = 8 // depth
        rows.append(tuple(pal[3 * ((line[x // per] >> (depth * (per - 1 - x % per))) & ((1 << depth) - 1)):][:3] for x in range(w)))
    return w, h, rows
a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
sys.exit(0 if a == b else 1)
PY
}

differs() { ! cmp -s "$1" "$2"; }

# open_and_save HOW FILE SAVED [BEFORE]: loads FILE (HOW: "command" line or
# "dialog"), checks the first line shows, saves with F2 and Enter and quits.
# With BEFORE, SAVED is FILE itself and the save is seen by its bytes
# changing from BEFORE.
open_and_save() {
  if [ "$1" = command ]; then
    start_editor "$2"
  else
    run_in_pane "$(printf '%q' "$txq")"
    wait_for_row 25 "X: 1 Y:  1 P:1"
    wait_for_gone "the text-mode screen-art editor"
    tm send-keys -t ed F3
    wait_for_text "Load File"
    tm send-keys -t ed -l "$2"
    tm send-keys -t ed Enter
  fi
  wait_for_row 2 "SCENE FORMATS"
  tm send-keys -t ed F2
  wait_for_text "Saveoptions"
  tm send-keys -t ed NPage Enter
  if [ -n "${4:-}" ]; then
    retry differs "$4" "$3" || fail "$3 was not written"
  else
    retry test -f "$3" || fail "$3 was not written"
  fi
  tm send-keys -t ed M-x
  wait_for_text "txq ended with 0"
}

open_pane
ansilove -q -o "$work/xb.png" "$work/pics/pic.xb"
ansilove -q -c 80 -o "$work/bin.png" "$work/pics/pic.bin"
ansilove -q -o "$work/utf8.png" "$work/pics/cp437.ans"
cp "$work/pics/utf8.ans" "$work/utf8.orig"
for how in command dialog; do
  for pic in pic.xb pic.bin utf8.ans; do
    name=${pic%.*}
    if [ "$pic" = utf8.ans ]; then
      # A page saves under its file's own name: the ANSI save of utf8.ans
      # replaces it, in code page 437.
      cp "$work/utf8.orig" "$work/pics/utf8.ans"
      saved="$work/pics/utf8.ans"
      open_and_save "$how" "$work/pics/$pic" "$saved" "$work/utf8.orig"
    else
      saved="$work/pics/$name.ANS"
      rm -f "$saved"
      open_and_save "$how" "$work/pics/$pic" "$saved"
    fi
    ansilove -q -o "$work/saved.png" "$saved"
    case $pic in
      pic.xb) same_drawing "$work/xb.png" "$work/saved.png" ;;
      pic.bin) same_drawing "$work/bin.png" "$work/saved.png" ;;
      utf8.ans) same_drawing "$work/utf8.png" "$work/saved.png" ;;
    esac
  done
done
# The original files stay as they were.
cmp -s <(head -c 5 "$work/pics/pic.xb") <(printf 'XBIN\032') || fail "pic.xb was written over"
echo "PASS"
