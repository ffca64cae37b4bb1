#!/usr/bin/env python3
"""Prints the folder-to-folder include arrows of the sources: one line per arrow,
"FROM -> TO (N includes)", sorted. A folder is the path of the including file up to its
first level below the repository (runner/window and platform/* count as their own folders).

    python3 tools/include-graph.py [--files] [--folders a,b,...] [--screens] [ROOT]
    python3 tools/include-graph.py --check [--allow-pair a,b]... [ROOT]

--files also lists each include behind an arrow; --folders keeps only the arrows between the
named folders. Only includes in double quotes count.

--check instead checks the layering and exits with status 1 if a rule is broken:
  - no arrow from the engine, a backend (platform/*) or the game into a host's folder (the
    runner and its window, the page's web/, the Android host's jni/) or into inspect/, which only
    hosts and tests use;
  - no two folders include each other;
  - nothing outside tests/ includes tests/.
--allow-pair a,b lets folders a and b include each other while a change that separates them is
under way; the check fails once they no longer do, so that the exception goes with them.

--screens instead lists every screen that includes a screen of another folder and exits with
status 1 if there is one. A screen is a class whose header includes "common/Screen.h"; its
header and its .cpp count as the screen's files."""
import os
import re
import sys

SKIP = {"build", "build-test", ".git", "assets", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TWO_LEVEL = {"platform", "runner", "tests", "app"}
# The hosts: each runs the game on one platform. Nothing below them includes them.
HOSTS = {"runner", "runner/window", "runner/manpage", "web", "jni"}
# What the hosts share to look into a run (the snapshot, the host-call log).
HOST_SHARED = {"inspect"}
# The layers below the hosts: the engine, the backends, the game and its host bridge.
GAME = {"app", "common", "frontend", "campaign", "shop", "minigame", "bridge"}


def below_hosts(name):
    return name == "engine" or name.startswith("platform/") or name in GAME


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
    show_files = "--files" in argv
    check_screens = "--screens" in argv
    check_layers = "--check" in argv
    allowed_pairs = set()
    while "--allow-pair" in argv:
        i = argv.index("--allow-pair")
        allowed_pairs.add(frozenset(argv[i + 1].split(",")))
        del argv[i : i + 2]
    args = [a for a in argv if not a.startswith("--")]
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
    if check_layers:
        sys.exit(report_layers(arrows, allowed_pairs))
    if only is not None:
        arrows = {k: v for k, v in arrows.items() if k[0] in only and k[1] in only}
    for (a, b), files in sorted(arrows.items()):
        print(f"{a} -> {b} ({len(files)} includes)")
        if show_files:
            for line in sorted(files):
                print(f"    {line}")
    print(f"{len(arrows)} arrows")


def report_layers(arrows, allowed_pairs):
    bad = []
    for (a, b), files in sorted(arrows.items()):
        if below_hosts(a) and (b in HOSTS or b in HOST_SHARED):
            bad.append(f"{a} -> {b}: the engine, a backend or the game includes a host's folder "
                       f"({files[0]})")
        if not a.startswith("tests") and b.startswith("tests"):
            bad.append(f"{a} -> {b}: only tests include tests/ ({files[0]})")
    mutual = {frozenset((a, b)) for (a, b) in arrows if (b, a) in arrows}
    for pair in sorted(mutual, key=sorted):
        a, b = sorted(pair)
        if pair in allowed_pairs:
            continue
        bad.append(f"{a} <-> {b}: the two folders include each other "
                   f"({arrows[(a, b)][0]}; {arrows[(b, a)][0]})")
    for pair in sorted(allowed_pairs - mutual, key=sorted):
        bad.append(f"{' <-> '.join(sorted(pair))}: no longer include each other; drop "
                   f"--allow-pair {','.join(sorted(pair))}")
    for line in bad:
        print(line)
    print(f"{len(arrows)} arrows, {len(bad)} broken rules")
    return 1 if bad else 0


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
