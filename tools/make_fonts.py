#!/usr/bin/env python3
"""Writes the large-letter fonts that ship with txq into data/.

All three fonts draw the same letter shapes, a bitmap table below, each
bitmap pixel one screen cell, five rows high:

    BLOCK.FNT  full blocks, coloured from yellow at the top to red below
    LINES.FNT  single box-drawing lines that join neighbouring pixels
    SHADE.FNT  shaded blocks (characters 176-178) with a drop shadow

Capitals, digits and common punctuation are drawn; the lower-case letters
get the capitals' glyphs, and the space is a blank three cells wide.

A font file is "TXQF", the horizontal and vertical margin (one byte each),
then for each glyph in ascending code order: code, width, height, baseline
(one byte each) and the cells row by row, each its character and then its
attribute (foreground + 16 x background).

    python3 tools/make_fonts.py          # writes data/*.FNT
    python3 tools/make_fonts.py --check  # fails when data/ differs from this script
"""
import os
import sys

ROWS = 5

SHAPES = {
    "A": [".###.", "#...#", "#####", "#...#", "#...#"],
    "B": ["####.", "#...#", "####.", "#...#", "####."],
    "C": [".####", "#....", "#....", "#....", ".####"],
    "D": ["####.", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "####.", "#....", "#####"],
    "F": ["#####", "#....", "####.", "#....", "#...."],
    "G": [".####", "#....", "#.###", "#...#", ".###."],
    "H": ["#...#", "#...#", "#####", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "#####"],
    "J": ["..###", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "###..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "####.", "#....", "#...."],
    "Q": [".###.", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "####.", "#..#.", "#...#"],
    "S": [".####", "#....", ".###.", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "Y": ["#...#", ".#.#.", "..#..", "..#..", "..#.."],
    "Z": ["#####", "...#.", "..#..", ".#...", "#####"],
    "0": [".###.", "#..##", "#.#.#", "##..#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", ".###."],
    "2": ["####.", "....#", ".###.", "#....", "#####"],
    "3": ["####.", "....#", ".###.", "....#", "####."],
    "4": ["#...#", "#...#", "#####", "....#", "....#"],
    "5": ["#####", "#....", "####.", "....#", "####."],
    "6": [".###.", "#....", "####.", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", "..#.."],
    "8": [".###.", "#...#", ".###.", "#...#", ".###."],
    "9": [".###.", "#...#", ".####", "....#", ".###."],
    ".": [".", ".", ".", ".", "#"],
    ",": ["..", "..", "..", ".#", "#."],
    "!": ["#", "#", "#", ".", "#"],
    "?": ["####.", "....#", "..##.", ".....", "..#.."],
    "-": ["...", "...", "###", "...", "..."],
    ":": [".", "#", ".", "#", "."],
    ";": ["..", ".#", "..", ".#", "#."],
    "'": ["#", "#", ".", ".", "."],
    '"': ["#.#", "#.#", "...", "...", "..."],
    "(": [".#", "#.", "#.", "#.", ".#"],
    ")": ["#.", ".#", ".#", ".#", "#."],
    "/": ["....#", "...#.", "..#..", ".#...", "#...."],
    "+": ["...", ".#.", "###", ".#.", "..."],
    "=": ["...", "###", "...", "###", "..."],
    "&": [".##..", "#..#.", ".##..", "#..#.", ".##.#"],
    "#": [".#.#.", "#####", ".#.#.", "#####", ".#.#."],
    "*": ["#.#", ".#.", "###", ".#.", "#.#"],
    " ": ["...", "...", "...", "...", "..."],
}

BLANK = (32, 0x07)


def check_shapes():
    for ch, rows in SHAPES.items():
        assert len(rows) == ROWS, ch
        assert len({len(r) for r in rows}) == 1, ch


def pixel(rows, x, y):
    return 0 <= y < len(rows) and 0 <= x < len(rows[0]) and rows[y][x] == "#"


def block_glyph(rows):
    """Full blocks, a colour for each row: yellow above, red below."""
    colours = [14, 14, 12, 12, 4]
    cells = [[(219, colours[y]) if pixel(rows, x, y) else BLANK for x in range(len(rows[0]))] for y in range(ROWS)]
    return cells, ROWS - 1


# Single box-drawing lines by the neighbours a pixel joins: up, down, left, right.
LINE_CHARS = {
    (0, 0, 1, 1): 196, (0, 0, 1, 0): 196, (0, 0, 0, 1): 196,
    (1, 1, 0, 0): 179, (1, 0, 0, 0): 179, (0, 1, 0, 0): 179,
    (0, 1, 0, 1): 218, (0, 1, 1, 0): 191, (1, 0, 0, 1): 192, (1, 0, 1, 0): 217,
    (1, 1, 0, 1): 195, (1, 1, 1, 0): 180, (0, 1, 1, 1): 194, (1, 0, 1, 1): 193,
    (1, 1, 1, 1): 197,
}


def line_char(rows, x, y):
    def at(dx, dy):
        return pixel(rows, x + dx, y + dy)

    up, down, left, right = at(0, -1), at(0, 1), at(-1, 0), at(1, 0)
    if (left or right) and not (up or down):
        # The open end of a horizontal run turns towards a diagonal
        # neighbour: rounded corners.
        for dx, open_end in ((-1, not left), (1, not right)):
            if open_end:
                up = up or at(dx, -1)
                down = down or at(dx, 1)
    joins = (int(up), int(down), int(left), int(right))
    if joins in LINE_CHARS:
        return LINE_CHARS[joins]
    # A lone pixel: part of a curve when diagonals on one side go up and
    # down, else it leans the way its diagonal neighbours do.
    if (at(-1, -1) and at(-1, 1)) or (at(1, -1) and at(1, 1)):
        return 179
    if at(1, -1) or at(-1, 1):
        return ord("/")
    if at(-1, -1) or at(1, 1):
        return ord("\\")
    return 254


def lines_glyph(rows):
    """Light cyan lines joining the pixels."""
    cells = [[(line_char(rows, x, y), 11) if pixel(rows, x, y) else BLANK for x in range(len(rows[0]))]
             for y in range(ROWS)]
    return cells, ROWS - 1


def shade_glyph(rows):
    """Shaded blocks in light magenta, darker below, with a shadow one cell
    down and right; the shadow row hangs below the cursor row."""
    shades = [219, 219, 178, 178, 177]
    w = len(rows[0]) + 1
    cells = []
    for y in range(ROWS + 1):
        line = []
        for x in range(w):
            if pixel(rows, x, y):
                line.append((shades[y], 13))
            elif pixel(rows, x - 1, y - 1):
                line.append((176, 5))
            else:
                line.append(BLANK)
        cells.append(line)
    return cells, ROWS - 1


FONTS = [("BLOCK.FNT", block_glyph), ("LINES.FNT", lines_glyph), ("SHADE.FNT", shade_glyph)]


def glyph_record(code, cells, baseline):
    out = bytearray([code, len(cells[0]), len(cells), baseline])
    for row in cells:
        for ch, attr in row:
            out += bytes([ch, attr])
    return out


def font_bytes(make_glyph, horizontal=1, vertical=1):
    glyphs = {}
    for ch, rows in SHAPES.items():
        glyphs[ord(ch)] = make_glyph(rows)
        if "A" <= ch <= "Z":
            glyphs[ord(ch.lower())] = glyphs[ord(ch)]
    out = bytearray(b"TXQF") + bytes([horizontal, vertical])
    for code in sorted(glyphs):
        cells, baseline = glyphs[code]
        out += glyph_record(code, cells, baseline)
    return bytes(out)


def main():
    check_shapes()
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    check = "--check" in sys.argv[1:]
    stale = []
    for name, make_glyph in FONTS:
        path = os.path.join(data, name)
        want = font_bytes(make_glyph)
        if check:
            try:
                with open(path, "rb") as f:
                    have = f.read()
            except OSError:
                have = None
            if have != want:
                stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(want)
    if stale:
        print("differ from tools/make_fonts.py (run it again): " + ", ".join(stale))
        return 1
    print("fonts match tools/make_fonts.py" if check else "fonts written to data/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
