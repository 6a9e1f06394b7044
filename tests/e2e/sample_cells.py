#!/usr/bin/env python3
"""Compares the colours of a terminal's cells in a screenshot with a picture
drawn by `txq --render`.

Usage: sample_cells.py RENDER.png SHOT.ppm COLS ROWS ROW
The picture's first line holds 16 blocks of 5 full cells, one per colour;
ROW (1-based) of the terminal shows that line. The centre of each block's
middle cell is sampled in both and must agree within a small tolerance.
Prints one line per block and exits 1 when any differs.
"""
import struct
import sys
import zlib

TOLERANCE = 12


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert interlace == 0, "only pictures that are not interlaced"
            assert depth == 8 or colour_type == 3, "only 8-bit samples, or a palette"
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    raw = zlib.decompress(idat)
    # Filters work on whole bytes; a palette of 1, 2 or 4 bits packs pixels.
    stride = (width * depth + 7) // 8 if colour_type == 3 else width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line

    def pixel(x, y):
        if colour_type == 3:
            bit = x * depth
            index = (rows[y][bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
            return palette[index]
        px = rows[y][x * channels:(x + 1) * channels]
        if colour_type in (0, 4):
            return (px[0],) * 3
        return tuple(px[:3])

    return width, height, pixel


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    assert fields[0] == b"P6", "not a binary PPM"
    width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
    size = 1 if maxval < 256 else 2

    def pixel(x, y):
        i = pos + (y * width + x) * 3 * size
        samples = [int.from_bytes(data[i + k * size:i + (k + 1) * size], "big") for k in range(3)]
        return tuple(s * 255 // maxval for s in samples)

    return width, height, pixel


def main():
    render, shot, cols, rows, row = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
    rw, rh, rpixel = read_png(render)
    sw, sh, spixel = read_ppm(shot)
    rcell, scell_w, scell_h = rw / 80, sw / cols, sh / rows
    bad = 0
    for block in range(16):
        x = block * 5 + 2
        want = rpixel(int((x + 0.5) * rcell), 8)
        got = spixel(int((x + 0.5) * scell_w), int((row - 0.5) * scell_h))
        ok = all(abs(a - b) <= TOLERANCE for a, b in zip(want, got))
        bad += not ok
        print("colour %2d: rendered %02x%02x%02x, terminal %02x%02x%02x %s" % ((block,) + want + got + ("" if ok else "DIFFERS",)))
    sys.exit(1 if bad else 0)


main()
