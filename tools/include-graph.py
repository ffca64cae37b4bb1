#!/usr/bin/env python3
"""Prints the folder-to-folder include arrows of the sources: one line per arrow,
"FROM -> TO (N includes)", sorted. A folder is the path of the including file up to its
first level below the repository (runner/window and platform/* count as their own folders).

    python3 tools/include-graph.py [--files] [--folders a,b,...] [--screens] [ROOT]

--files also lists each include behind an arrow; --folders keeps only the arrows between the
named folders. Only includes in double quotes count.

--screens instead lists every screen that includes a screen of another folder and exits with
status 1 if there is one. A screen is a class whose header includes "common/Screen.h"; its
header and its .cpp count as the screen's files."""
import os
import re
import sys

SKIP = {"build", "build-test", ".git", "assets", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TWO_LEVEL = {"platform", "runner", "tests", "app"}


def folder(path):
    parts = path.split("/")
    if len(parts) > 2 and parts[0] in TWO_LEVEL and not parts[1].endswith((".h", ".cpp")):
        return parts[0] + "/" + parts[1]
    return parts[0]


def main():
    argv = sys.argv[1:]
    only = None
    if "--folders" in argv:
        i = argv.index("--folders")
        only = set(argv[i + 1].split(","))
        del argv[i : i + 2]
    args = [a for a in argv if not a.startswith("--")]
    show_files = "--files" in argv
    check_screens = "--screens" in argv
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.abspath(root)
    arrows = {}
    includes = []  # (includer, included), both relative to the root
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = [d for d in dirnames if d not in SKIP and not d.startswith("build")]
        for name in filenames:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, root)
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                if "/" not in target:
                    continue  # a file beside the includer
                if not os.path.exists(os.path.join(root, target)):
                    continue  # a system or generated header
                includes.append((rel, target))
                a, b = folder(rel), folder(target)
                if a != b:
                    arrows.setdefault((a, b), []).append(f"{rel} -> {target}")
    if check_screens:
        sys.exit(report_screens(root, includes))
    if only is not None:
        arrows = {k: v for k, v in arrows.items() if k[0] in only and k[1] in only}
    for (a, b), files in sorted(arrows.items()):
        print(f"{a} -> {b} ({len(files)} includes)")
        if show_files:
            for line in sorted(files):
                print(f"    {line}")
    print(f"{len(arrows)} arrows")


def report_screens(root, includes):
    screen_headers = set()
    for rel, target in includes:
        if target.endswith("/Screen.h") and rel.endswith(".h"):
            screen_headers.add(rel)
    bad = []
    for rel, target in includes:
        stem = rel.rsplit(".", 1)[0]
        if stem + ".h" not in screen_headers or target not in screen_headers:
            continue
        if folder(rel) != folder(target):
            bad.append(f"{rel} -> {target}")
    for line in sorted(bad):
        print(line)
    print(f"{len(screen_headers)} screens, {len(bad)} includes of a screen of another folder")
    return 1 if bad else 0


if __name__ == "__main__":
    main()
