#!/usr/bin/env python3
"""Writes the help file data/TXQ.HLP from the topic texts in data/help/.

Each data/help/*.txt (taken in name order) is one topic. Its first line is
"topic: NAME"; the rest is the text as it is shown, with two marks:

    *word*   shown in the highlight colours
    **       a literal asterisk
    ---      a line of its own: a page break

The help file holds, for each topic: byte 1, the name, CR LF, the text with
CR LF line ends (byte 3 between pages, bytes 4 and 5 around highlighted
words) and byte 2, then CR LF. A page is at most 16 lines of at most 68
characters, a topic name at most 20 characters, and the file at most 10
topics: the viewer shows no more.

    python3 tools/make_help.py          # writes data/TXQ.HLP
    python3 tools/make_help.py --check  # fails when data/TXQ.HLP differs from the texts
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "data", "help")
TARGET = os.path.join(ROOT, "data", "TXQ.HLP")

MAX_TOPICS = 10
MAX_NAME = 20
MAX_COLUMNS = 68
MAX_ROWS = 16
MAX_TEXT = 12000


def fail(where, why):
    sys.exit(f"{where}: {why}")


def marked_line(line, where):
    """The line's bytes with the highlight marks turned into bytes 4 and 5."""
    out = bytearray()
    shown = 0
    lit = False
    i = 0
    while i < len(line):
        if line.startswith("**", i):
            out += b"*"
            shown += 1
            i += 2
        elif line[i] == "*":
            out += b"\x05" if lit else b"\x04"
            lit = not lit
            i += 1
        else:
            if not 32 <= ord(line[i]) < 127:
                fail(where, f"only plain ASCII characters, not {line[i]!r}")
            out += line[i].encode("ascii")
            shown += 1
            i += 1
    if lit:
        fail(where, "a highlight is not closed on its line")
    if shown > MAX_COLUMNS:
        fail(where, f"{shown} characters, more than {MAX_COLUMNS}")
    return bytes(out)


def topic_bytes(path):
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    name_line = lines[0] if lines else ""
    if not name_line.startswith("topic: "):
        fail(path, 'the first line must be "topic: NAME"')
    name = name_line[len("topic: "):].strip()
    if not name or len(name) > MAX_NAME:
        fail(path, f"a topic name of 1 to {MAX_NAME} characters")
    pages = [[]]
    for number, line in enumerate(lines[1:], start=2):
        if line.rstrip() == "---":
            pages.append([])
            continue
        pages[-1].append(marked_line(line.rstrip(), f"{path}:{number}"))
    for n, page in enumerate(pages, start=1):
        if not page or len(page) > MAX_ROWS:
            fail(path, f"page {n} has {len(page)} lines; 1 to {MAX_ROWS}")
    text = b"\x03".join(b"\r\n".join(page) + b"\r\n" for page in pages)
    if len(text) > MAX_TEXT:
        fail(path, f"{len(text)} bytes of text, more than {MAX_TEXT}")
    return name, b"\x01" + name.encode("ascii") + b"\r\n" + text + b"\x02\r\n"


def help_file():
    files = sorted(f for f in os.listdir(SOURCES) if f.endswith(".txt"))
    if len(files) > MAX_TOPICS:
        fail(SOURCES, f"{len(files)} topics, more than {MAX_TOPICS}")
    names = set()
    out = b""
    for f in files:
        name, data = topic_bytes(os.path.join(SOURCES, f))
        if name.upper() in names:
            fail(f, f"the topic {name} is there twice")
        names.add(name.upper())
        out += data
    return out


def main():
    check = "--check" in sys.argv[1:]
    data = help_file()
    if check:
        try:
            with open(TARGET, "rb") as f:
                if f.read() != data:
                    sys.exit("data/TXQ.HLP differs from data/help/: run tools/make_help.py")
        except FileNotFoundError:
            sys.exit("data/TXQ.HLP is missing: run tools/make_help.py")
        print("help file matches data/help/")
    else:
        with open(TARGET, "wb") as f:
            f.write(data)
        print("help file written to data/TXQ.HLP")


if __name__ == "__main__":
    main()
