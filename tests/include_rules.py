#!/usr/bin/env python3
"""No include runs upward: reads every #include "..." in the sources and
checks that each folder includes only what lies below it.

    python3 tests/include_rules.py [ROOT]

Prints one line per include that breaks the rules, or one that cannot be
found, and exits 1 if there is any; otherwise prints a summary and exits 0.
"""
import os
import re
import sys

# Each folder and the folders its sources may include from (besides the
# standard library and the system's headers, written <...>). The first
# folder that a source's path starts with is the one that counts.
RULES = [
    ("src/texts", {"src/texts"}),
    ("src/geometry", {"src/texts", "src/geometry"}),
    ("src/window", {"src/texts", "src/geometry", "src/window"}),
    ("src/figure", {"src/texts", "src/geometry", "src/figure"}),
    ("web/tests", {"src/texts", "src/geometry", "src/window", "src/figure",
                   "web"}),
    ("web", {"src/texts", "src/geometry", "src/window", "src/figure", "web"}),
    ("support", {"src", "support"}),
    ("tests", {"src", "support", "tests"}),
    ("bench", {"src", "support", "bench"}),
    ("fuzz", {"src", "support", "fuzz"}),
]
# Where a quoted include is looked for after the including file's own
# folder, in this order: the include directories the build sets.
SEARCH = ["src", "support", "tests", "web", "bench"]
SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp|inc|def|texts)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_rule(path):
    for folder, allowed in RULES:
        if path == folder or path.startswith(folder + "/"):
            return folder, allowed
    return None, None


def resolve(root, path, name):
    here = os.path.dirname(path)
    for base in [here] + SEARCH:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def inside(path, folders):
    return any(path == f or path.startswith(f + "/") for f in folders)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    checked = 0
    files = 0
    for folder, _ in RULES:
        for top, dirs, names in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if d not in ("node_modules", "corpus")]
            for name in sorted(names):
                if not SOURCE.search(name):
                    continue
                path = os.path.relpath(os.path.join(top, name), root)
                owner, allowed = folder_rule(path)
                if owner != folder:
                    continue  # a deeper rule's folder, walked on its own
                files += 1
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    text = f.read()
                for included in INCLUDE.findall(text):
                    checked += 1
                    target = resolve(root, path, included)
                    if target is None:
                        problems.append(f'{path}: "{included}" not found')
                    elif not inside(target, allowed):
                        problems.append(f'{path}: "{included}" is {target}, '
                                        f'which {owner} may not include')
    for p in problems:
        print(p)
    if problems:
        return 1
    if files == 0:
        print("no sources found under", root)
        return 1
    print(f"{checked} includes in {files} files: none runs upward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
