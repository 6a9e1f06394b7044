#!/usr/bin/env python3
"""Draws txq's intro and end screen and writes it as data/TxqIntro.bin.

The file is a 4-byte header ("TXQ" and 0x1A; the editor skips it) followed by
raw screen cells, two bytes each: the code page 437 character, then the
attribute (foreground + 16 x background). It holds 23 rows of 80 cells: the
editor shows it from row 2 at start-up (between the top row and the status
row) and from row 1 at the end.

    python3 tools/make_intro.py            # writes data/TxqIntro.bin
    python3 tools/make_intro.py --preview  # shows it in a colour terminal
"""
import os
import sys

COLS, ROWS = 80, 23
VERSION = "1.22"

# Code page 437 characters used below.
FULL, UPPER, LOWER = 0xDB, 0xDF, 0xDC
LIGHT, MEDIUM, DARK = 0xB0, 0xB1, 0xB2
SQUARE, DOT = 0xFE, 0xFA
DH, DV, DTL, DTR, DBL, DBR = 0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC
SH = 0xC4

# The big letters, two pixel rows per screen row (drawn with half blocks).
LETTERS = {
    "T": [
        "##############",
        "##############",
        "     ####     ",
        "     ####     ",
        "     ####     ",
        "     ####     ",
        "     ####     ",
        "     ####     ",
        "     ####     ",
        "     ####     ",
        "     ####     ",
        "     ####     ",
    ],
    "X": [
        "####      ####",
        " ####    #### ",
        "  ####  ####  ",
        "   ########   ",
        "    ######    ",
        "     ####     ",
        "    ######    ",
        "   ########   ",
        "  ####  ####  ",
        " ####    #### ",
        "####      ####",
        "####      ####",
    ],
    "Q": [
        "   ########   ",
        "  ##########  ",
        " ####    #### ",
        "####      ####",
        "####      ####",
        "####      ####",
        "####      ####",
        "####   ### ###",
        " ####   ##### ",
        "  ########### ",
        "   ######  ###",
        "            ##",
    ],
}

# Colour of each screen row of the letters, bright at the top.
LETTER_COLOURS = [15, 15, 11, 11, 3, 3]


def blank_screen():
    return [[(0x20, 0x07) for _ in range(COLS)] for _ in range(ROWS)]


def put(screen, x, y, ch, attr):
    if 0 <= x < COLS and 0 <= y < ROWS:
        screen[y][x] = (ch, attr)


def text(screen, x, y, s, attr):
    for i, c in enumerate(s):
        put(screen, x + i, y, ord(c), attr)


def centred(screen, y, s, attr):
    text(screen, (COLS - len(s)) // 2, y, s, attr)


def backdrop(screen):
    """Blue shading that thickens towards the edges of the screen."""
    for y in range(ROWS):
        for x in range(COLS):
            d = min(x, COLS - 1 - x) / 2.0 + min(y, ROWS - 1 - y)
            if d < 2:
                ch = DARK
            elif d < 4:
                ch = MEDIUM
            elif (x + y) % 2 == 0:
                ch = LIGHT
            else:
                ch = 0x20
            put(screen, x, y, ch, 0x01)


def panel(screen, x1, y1, x2, y2):
    """A black panel with a double frame and a drop shadow."""
    for y in range(y1 + 1, y2 + 2):
        put(screen, x2 + 1, y, DARK, 0x08)
        put(screen, x2 + 2, y, DARK, 0x08)
    for x in range(x1 + 2, x2 + 3):
        put(screen, x, y2 + 1, DARK, 0x08)
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            put(screen, x, y, 0x20, 0x00)
    frame = 0x09
    for x in range(x1 + 1, x2):
        put(screen, x, y1, DH, frame)
        put(screen, x, y2, DH, frame)
    for y in range(y1 + 1, y2):
        put(screen, x1, y, DV, frame)
        put(screen, x2, y, DV, frame)
    put(screen, x1, y1, DTL, frame)
    put(screen, x2, y1, DTR, frame)
    put(screen, x1, y2, DBL, frame)
    put(screen, x2, y2, DBR, frame)


def big_word(screen, word, top):
    """The word in half-block letters with a shadow, centred."""
    gap = 3
    width = sum(len(LETTERS[c][0]) for c in word) + gap * (len(word) - 1)
    left = (COLS - width) // 2
    pixels = set()
    x = left
    for c in word:
        rows = LETTERS[c]
        for py, line in enumerate(rows):
            for px, bit in enumerate(line):
                if bit == "#":
                    pixels.add((x + px, py))
        x += len(rows[0]) + gap
    height = len(LETTERS[word[0]])
    # Drop shadow: a cell right of and below every lettered cell, in grey.
    lettered = {(px, top + py // 2) for (px, py) in pixels}
    for (cx, cy) in lettered:
        if (cx + 1, cy + 1) not in lettered:
            put(screen, cx + 1, cy + 1, MEDIUM, 0x08)
    for row in range(height // 2):
        colour = LETTER_COLOURS[min(row, len(LETTER_COLOURS) - 1)]
        for px in range(left, left + width):
            up = (px, 2 * row) in pixels
            down = (px, 2 * row + 1) in pixels
            if up and down:
                put(screen, px, top + row, FULL, colour)
            elif up:
                put(screen, px, top + row, UPPER, colour)
            elif down:
                put(screen, px, top + row, LOWER, colour)


def palette_strip(screen, y):
    """The sixteen colours and the shading ramp, as a nod to what txq draws."""
    cells = []
    for c in range(16):
        cells.append((FULL, c if c else 0x08))
        cells.append((FULL, c if c else 0x08))
    x = (COLS - len(cells)) // 2
    for i, (ch, attr) in enumerate(cells):
        put(screen, x + i, y, LOWER, attr)
    ramp = [LIGHT, MEDIUM, DARK, FULL, DARK, MEDIUM, LIGHT]
    for i, ch in enumerate(ramp):
        put(screen, x - 9 + i, y, ch, 0x03)
        put(screen, x + len(cells) + 2 + i, y, ch, 0x03)


def draw():
    s = blank_screen()
    backdrop(s)
    panel(s, 8, 1, 70, 20)
    big_word(s, "TXQ", 3)
    for x in range(14, 66):
        put(s, x, 10, SH, 0x01)
    centred(s, 11, " the text-mode screen-art editor ", 0x0F)
    version = "version " + VERSION
    centred(s, 13, "\xfe " + version + " \xfe", 0x0E)
    x = (COLS - len(version) - 4) // 2
    put(s, x, 13, SQUARE, 0x0C)
    put(s, x + len(version) + 3, 13, SQUARE, 0x0C)
    palette_strip(s, 15)
    centred(s, 17, "code page 437 \xfa 16 colours \xfa 8 pages \xfa ANSI \xfa Avatar", 0x07)
    centred(s, 18, "F10 menus \xfa F1 help \xfa Alt-X quits", 0x08)
    for x in (10, 68):
        put(s, x, 2, DOT, 0x09)
        put(s, x, 19, DOT, 0x09)
    return s


def encode(screen):
    data = bytearray(b"TXQ\x1a")
    for row in screen:
        for ch, attr in row:
            data += bytes((ch, attr))
    return bytes(data)


def preview(screen):
    ansi = [0, 4, 2, 6, 1, 5, 3, 7]
    out = []
    for row in screen:
        line = ""
        for ch, attr in row:
            fg, bg = attr & 15, (attr >> 4) & 7
            code = "\x1b[0;%d;%d%sm" % (30 + ansi[fg & 7], 40 + ansi[bg], ";1" if fg & 8 else "")
            line += code + bytes([ch]).decode("cp437")
        out.append(line + "\x1b[0m")
    print("\n".join(out))


def main():
    screen = draw()
    if "--preview" in sys.argv:
        preview(screen)
        return
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "data", "TxqIntro.bin")
    with open(path, "wb") as f:
        f.write(encode(screen))
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
