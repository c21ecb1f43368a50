#!/usr/bin/env python3
"""The web layer's renames (web/web_names.h) agree with the list of GL
calls (support/gl_calls.def): every rename names a call of the list and
points at a function the layer defines; every call of the list that the
layer provides a function for (web + the call's name without gl, glu or
glut) is renamed; and every call the layer wraps at link time instead
(__wrap_NAME) is one of the list and is wrapped by web/CMakeLists.txt.

    python3 tests/web_names_test.py [ROOT]

Prints one line per disagreement and exits 1, or a summary and exits 0.
"""
import os
import re
import sys

# GL_TRACED(code, byte, type, name, ...) and GL_UNTRACED(type, name, ...)
TRACED = re.compile(r"^GL_TRACED\(\s*\w+\s*,\s*\d+\s*,\s*\w+\s*,\s*(\w+)", re.M)
UNTRACED = re.compile(r"^GL_UNTRACED\(\s*\w+\s*,\s*(\w+)", re.M)
RENAME = re.compile(r"^\s*#\s*define\s+(\w+)\s+(\w+)\s*$", re.M)
# A function definition of the layer: its return type and name at the
# start of a line, then its parameters.
DEFINED = re.compile(r"^(?:void|int|GLint|GLuint)\s+(\w+)\s*\(", re.M)
WRAP = re.compile(r"-Wl,--wrap=(\w+)")
PREFIXES = ("glut", "glu", "gl")  # the longest first


def listed_calls(text):
    """The call names of gl_calls.def."""
    return set(TRACED.findall(text)) | set(UNTRACED.findall(text))


def web_name(call):
    for prefix in PREFIXES:
        if call.startswith(prefix):
            return "web" + call[len(prefix):]
    return None


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    calls = listed_calls(read(root, "support/gl_calls.def"))
    renames = dict(RENAME.findall(read(root, "web/web_names.h")))
    layer = set()
    for name in sorted(os.listdir(os.path.join(root, "web"))):
        if name.endswith(".cpp"):
            layer |= set(DEFINED.findall(read(root, "web/" + name)))
    wrapped = set(WRAP.findall(read(root, "web/CMakeLists.txt")))

    problems = []
    if not calls:
        problems.append("support/gl_calls.def lists no call")
    for call, target in sorted(renames.items()):
        if call not in calls:
            problems.append(f"web_names.h renames {call}, which "
                            "gl_calls.def does not list")
        if target not in layer:
            problems.append(f"web_names.h renames {call} to {target}, which "
                            "the layer does not define")
        elif target != web_name(call):
            problems.append(f"web_names.h renames {call} to {target}, not "
                            f"{web_name(call)}")
    for call in calls:
        if web_name(call) in layer and call not in renames:
            problems.append(f"the layer defines {web_name(call)} but "
                            f"web_names.h does not rename {call}")
    for function in sorted(layer):
        if not function.startswith("__wrap_"):
            continue
        call = function[len("__wrap_"):]
        if call in calls and call not in wrapped:
            problems.append(f"the layer defines {function} but "
                            f"web/CMakeLists.txt does not wrap {call}")
        if call in calls and call in renames:
            problems.append(f"{call} is both renamed and wrapped")
    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"{len(renames)} renames and "
          f"{len([c for c in calls if c in wrapped])} link-time wraps of "
          f"the {len(calls)} listed calls agree with the layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
