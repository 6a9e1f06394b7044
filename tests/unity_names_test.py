#!/usr/bin/env python3
"""Checks that no two unit-test files define the same name at file scope.

The unit tests are compiled in unity batches (several test files in one
translation unit), so two files that each define, say, a helper `ReadAll`
in their anonymous namespace compile alone but not together, and which
files share a batch changes whenever a test file is added. This check finds
such pairs whatever the batches are. It reads the definitions that start a
line (functions, structs, classes, enums, constants); type aliases are left
out, since an identical alias may be declared twice.

Run from anywhere: unity_names_test.py [SOURCE_DIR]. Prints every name
defined in more than one file and exits 1, or a summary and exits 0.
"""
import collections
import os
import re
import sys

FUNCTION = re.compile(r"^(?:static\s+|inline\s+|constexpr\s+|const\s+)*[\w:<>,\s*&]+?\b([A-Za-z_]\w*)\s*\(")
TYPE = re.compile(r"^(?:struct|class|enum(?:\s+class)?)\s+([A-Za-z_]\w*)")
CONSTANT = re.compile(r"^(?:static\s+|inline\s+)?(?:constexpr|const)\s+[\w:<>,\s*&]+?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*(?:=|\{)")
NOT_DEFINITIONS = (" ", "\t", "#", "/", "}", "TEST", "INSTANTIATE", "namespace", "using", "template", "extern")


def definitions(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith(NOT_DEFINITIONS):
                continue
            for pattern in (TYPE, CONSTANT, FUNCTION):
                m = pattern.match(line)
                if m:
                    if m.group(1) != "operator":
                        yield m.group(1)
                    break


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    tests = os.path.join(os.path.abspath(root), "tests")
    where = collections.defaultdict(set)
    count = 0
    for dirpath, _, files in os.walk(tests):
        for name in sorted(files):
            if name.endswith("_test.cpp"):
                count += 1
                path = os.path.join(dirpath, name)
                for defined in definitions(path):
                    where[defined].add(os.path.relpath(path, tests))
    clashes = {name: files for name, files in where.items() if len(files) > 1}
    for name, files in sorted(clashes.items()):
        print(f"{name} is defined in {', '.join(sorted(files))}: give each file's its own name")
    if clashes:
        return 1
    print(f"no two of {count} test files define the same name")
    return 0


if __name__ == "__main__":
    sys.exit(main())
