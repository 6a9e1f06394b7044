#!/usr/bin/env python3
"""Checks the include rules of the source tree.

The program is built in layers, each allowed to include only the layers
below it:

    platform -> common -> config -> formats -> editor -> tools/apps

and the configuration program sits on platform, common and config alone.
A file's layer is the first folder of its path (editor/ holds one folder
per subsystem, cli/ the command-line tools, apps/ the two main files); the
build makes its libraries the same way. Besides the layer order, no two
folders may include each other, even through others (each subsystem of
editor/ counts as a folder of its own), and nothing in formats/ reaches the
screen, the keyboard or the machine: the readers and writers take their
bytes and their picture as arguments.

Run from anywhere: include_rules_test.py [SOURCE_DIR]. Prints every broken
rule and exits 1, or prints a one-line summary and exits 0.
"""
import os
import re
import sys

LAYERS = ["platform", "common", "config", "formats", "editor", "tools"]
RANK = {name: i for i, name in enumerate(LAYERS)}

# What nothing in formats/ may include.
READER_WRITER_FORBIDDEN = {
    "platform/console.h", "platform/machine.h", "platform/bios.h",
    "platform/speaker.h", "platform/screen_memory.h",
    "common/screen_access.h", "common/keyboard.h",
    "common/text_output.h", "common/screen_slots.h",
}

SOURCE_FOLDERS = ["platform", "common", "config", "formats", "editor", "cli", "cfgprog", "apps"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """The folder a file belongs to for the cycle check: a subsystem of the
    editor is a folder of its own."""
    parts = path.split("/")
    if parts[0] == "editor" and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def layer_of(path):
    top = path.split("/", 1)[0]
    if top in ("cfgprog",):
        return "config"
    if top in ("cli", "apps"):
        return "tools"
    return top


def sources(root):
    for folder in SOURCE_FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    full = os.path.join(dirpath, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    for target in INCLUDE.findall(text):
        if os.path.exists(os.path.join(root, target)):
            yield target


def folder_cycles(edges):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def check(root):
    problems = []
    edges = {}
    files = list(sources(root))
    for path in files:
        layer = layer_of(path)
        pure_io = layer == "formats"
        for target in includes(root, path):
            a, b = folder_of(path), folder_of(target)
            if a != b:
                edges.setdefault(a, set()).add(b)
            target_layer = layer_of(target)
            if RANK[target_layer] > RANK[layer]:
                problems.append(f"{path} ({layer}) includes {target} ({target_layer}), a layer above it")
            if folder_of(path) == "cfgprog" and target_layer not in ("platform", "common", "config"):
                problems.append(f"{path} (configuration program) includes {target} ({target_layer})")
            if pure_io and target in READER_WRITER_FORBIDDEN:
                problems.append(f"{path} is in formats/ and includes {target}")
    for cycle in folder_cycles(edges):
        problems.append("folders include each other: " + " <-> ".join(cycle))
    return files, problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    files, problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include rule(s) broken in {len(files)} files")
        return 1
    print(f"include rules hold in {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
