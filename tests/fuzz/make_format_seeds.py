#!/usr/bin/env python3
"""Writes the seed files of the fuzz targets of the XBin, BIN, PCBoard,
Tundra Draw, iCE Draw, ArtWorx and UTF-8 ANSI readers into seeds/NAME/.
Every seed is three bytes of settings (48 lines, tabs of 8, a target that
may grow) and a small picture drawn here, in the format's layout, with the
faults the readers must survive among them. Run it again after a change:
its output is committed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SETTINGS = b"\x00\x08\x00"
VGA = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42), (42, 21, 0), (42, 42, 42),
       (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21), (63, 21, 63), (63, 63, 21), (63, 63, 63)]
PALETTE = bytes(v for c in VGA for v in c)
ART = [0xDB, 0xB2, 0xB1, 0xB0, 0xDC, 0xDF, 0xDD, 0xDE, 0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9, 0xCD, 0xBA]


def cells(width, lines):
    """A test pattern: every colour pair in turn over blocks, shades and lines."""
    out = []
    for y in range(lines):
        for x in range(width):
            out.append((ART[(x + y) % 16], ((x + 3 * y) % 16) | (((x // 16 + y) % 16) << 4)))
    return out


def sauce(data_type, file_type, tinfo1=0, tinfo2=0, flags=0, title=b"seed"):
    rec = b"SAUCE00" + title.ljust(35) + b"".ljust(20) + b"".ljust(20) + b"20260101"
    rec += struct.pack("<IBBHHHHBB", 0, data_type, file_type, tinfo1, tinfo2, 0, 0, 0, flags) + b"\0" * 22
    return b"\x1a" + rec


def xbin(width, height, flags, palette=b"", font=b"", data=b"", font_height=16):
    return b"XBIN\x1a" + struct.pack("<HHBB", width, height, font_height, flags) + palette + font + data


def raw(cs):
    return b"".join(bytes([c, a]) for c, a in cs)


def compressed(cs):
    """Runs of one kind each: literal pairs and repeated cells."""
    out = b""
    i = 0
    while i < len(cs):
        k = i + 1
        while k < len(cs) and k - i < 64 and cs[k] == cs[i]:
            k += 1
        if k - i >= 2:
            out += bytes([0xC0 | (k - i - 1), cs[i][0], cs[i][1]])
        else:
            out += bytes([0]) + raw(cs[i:i + 1])
        i = k
    return out


def icedraw(x2, y2, data, trailer=True):
    head = b"\x041.4" + struct.pack("<HHHH", 0, 0, x2, y2)
    font = bytes([0x18] * 16) * 256
    return head + data + (font + PALETTE if trailer else b"")


def tundra(body):
    return b"\x18TUNDRA24" + body


def rgb(c):
    r, g, b = VGA[c]
    return bytes([0, r * 4 + r // 16, g * 4 + g // 16, b * 4 + b // 16])


SEEDS = {
    "xbin_reader_fuzz": {
        "raw_80x4": xbin(80, 4, 0, data=raw(cells(80, 4))),
        "compressed_ice": xbin(80, 3, 0x0C, data=compressed([(219, 0x9C)] * 100 + cells(80, 2)[:140])),
        "palette_and_font": xbin(16, 2, 0x03, PALETTE[::-1][:48], bytes(range(256)) * 16, raw(cells(16, 2))),
        "wide_160": xbin(160, 2, 0x04, data=compressed(cells(160, 2))),
        "run_past_end": xbin(4, 1, 0x04, data=bytes([0xFF, 65, 7])),
        "palette_above_63": xbin(2, 1, 0x01, bytes([64, 200, 255] * 16), data=raw(cells(2, 1))),
        "zero_by_zero": xbin(0, 0, 0x02, font=bytes(8 * 256), font_height=8),
        "huge_cut_short": xbin(65535, 65535, 0x04, data=bytes([0xFF, 32, 7]) * 8),
        "header_cut": b"XBIN\x1a\x50\x00",
        "sauce_xbin": xbin(80, 1, 0, data=raw(cells(80, 1))) + sauce(6, 0, 80, 1),
    },
    "bin_reader_fuzz": {
        "width_from_record": raw(cells(80, 3)) + sauce(5, 40, flags=1),
        "no_record_160": raw(cells(160, 2)),
        "width_in_tinfo1": raw(cells(40, 2)) + sauce(1, 1, 40, 2),
        "odd_byte": raw(cells(80, 1)) + b"A",
    },
    "pcboard_reader_fuzz": {
        "colours_and_lines": b"@CLS@@X1FHello @X4Eworld\r\n@X07\xdb\xb2\xb1\xb0@X9C blink\r\n@POS:40@@X2Atab\there",
        "at_signs_kept": b"@X07mail@@X07Xbox @ 10 @Xq @POS:x@ @CLS",
        "full_line": b"@X70" + bytes(ART * 5) + b"next\r\n\r\n",
        "code_cut": b"text @X1",
    },
    "tundra_reader_fuzz": {
        "colours": tundra(b"\x06A" + rgb(15) + rgb(1) + b"BC\x02D" + rgb(12) + b"\x04E" + rgb(9) + b"F"),
        "positions": tundra(b"\x01" + struct.pack(">II", 2, 10) + b"X\x01" + struct.pack(">II", 0, 79) + b"YZ"),
        "far_position": tundra(b"\x01" + struct.pack(">II", 4000000000, 4000000000) + b"Q"),
        "odd_colours": tundra(b"\x02A\x00\x12\x34\x56\x02\x01\x00\xff\x00\x00B\x06"),
    },
    "icedraw_reader_fuzz": {
        "runs": icedraw(79, 1, b"A\x1cB\x2d\x01\x00\x05\x00C\x4eD\x1f" + raw(cells(80, 1))),
        "narrow": icedraw(9, 2, raw(cells(10, 3))),
        "no_trailer": icedraw(79, 0, raw(cells(80, 1)), trailer=False),
        "run_cut": icedraw(79, 0, b"\x01\x00\xff\xff", trailer=False),
        "no_width": b"\x041.4" + struct.pack("<HHHH", 5, 0, 2, 0),
    },
    "artworx_reader_fuzz": {
        "ega_palette": b"\x01" + bytes(range(0, 192)) + bytes([0x3C] * 4096) + raw(cells(80, 2)),
        "cut_in_font": b"\x01" + bytes(192) + bytes(100),
    },
    "utf8_ansi_reader_fuzz": {
        "blocks_and_lines": "\x1b[0;1;33;44m█▓▒░▄▀▌▐─│┌┐└┘═║\x1b[0m\r\nÇüé αß ☺☻♥\r\n".encode(),
        "byte_order_mark": "\ufeffhello ╭──╮ ━┃ ▘▝ “quoted” 🙂\r\n".encode(),
        "ice_and_controls_glyphs": "\x1b[?33h\x1b[5;41m ←○◙♪ \x1b[0m".encode(),
        "invalid_sequences": b"\x1b[31mok \xe2\x96 \xc3 \xff\xfe \xf0\x9f\x99\r\n",
    },
}

for name, seeds in SEEDS.items():
    folder = os.path.join(HERE, "seeds", name)
    os.makedirs(folder, exist_ok=True)
    for seed, data in seeds.items():
        with open(os.path.join(folder, seed), "wb") as f:
            f.write(SETTINGS + data)
