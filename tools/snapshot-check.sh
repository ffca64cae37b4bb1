#!/usr/bin/env bash
# Proves that a change keeps the game's behaviour: builds the runner of a base revision and of the
# working tree, plays the same runs with both and compares every snapshot byte for byte.
#
#   bash tools/snapshot-check.sh [--ignore KEY]... [BASE_REV]      (BASE_REV defaults to HEAD)
#
# The runs: every runner script under tests/ (each tree plays its own copy, so a script may be
# rewritten in other words as long as it plays the same), with a snapshot dumped at its end, and
# bot runs of both games with a few seeds. What is compared: standard output (the bot's progress
# lines and `dump -`, every 10 s of a bot run), every file a script dumped, and the settings file
# left in the data folder.
# `--ignore KEY` drops that key wherever it stands in a snapshot before comparing (for a field the
# change adds). Exit status 0 when every run matches, 1 when one differs, 2 on a build failure.
#   KEEP=1 keeps the work folder; JOBS=N sets the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

ignore=()
base=HEAD
while (($#)); do
  case "$1" in
  --ignore) ignore+=("$2"); shift 2 ;;
  -h | --help) sed -n '2,14p' "$0"; exit 0 ;;
  *) base=$1; shift ;;
  esac
done
base_commit=$(git rev-parse --verify "$base^{commit}")

work=$(mktemp -d "${TMPDIR:-/tmp}/snapshot-check-XXXXXX")
cleanup() {
  git worktree remove --force "$work/base-src" >/dev/null 2>&1 || true
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
jobs=${JOBS:-$(nproc)}

build_runner() {  # SOURCE_DIR BUILD_DIR
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$2.log" 2>&1 || return 1
  # The runner's own target where the tree has one, else everything.
  cmake --build "$2" -j "$jobs" --target coffeeshop_runner >>"$2.log" 2>&1 ||
    cmake --build "$2" -j "$jobs" >>"$2.log" 2>&1
}

# The headless program of a build folder (the runner may live under another name in some builds).
runner_of() {
  for name in coffeeshop coffeeshop-headless; do
    [ -x "$1/$name" ] && { echo "$1/$name"; return; }
  done
  echo "snapshot-check: no runner in $1" >&2
  exit 2
}

# SOURCE_DIR RUNNER OUT_DIR: the scripts and bot runs of 240 s with three seeds.
source "$root/tools/lib/runner-runs.sh"
record() {
  record_runs "$1" "$3" 240 "1 7 42" "" "$2"
}

echo "snapshot-check: building $base (${base_commit:0:10}) and the working tree"
git worktree add --detach "$work/base-src" "$base_commit" >/dev/null 2>&1
build_runner "$work/base-src" "$work/base-build" & base_pid=$!
build_runner "$root" "$work/new-build" & new_pid=$!
status=0
wait $base_pid || { echo "snapshot-check: building $base failed; see $work/base-build.log" >&2; status=2; }
wait $new_pid || { echo "snapshot-check: building the working tree failed; see $work/new-build.log" >&2; status=2; }
if ((status)); then KEEP=1; exit 2; fi

record "$work/base-src" "$(runner_of "$work/base-build")" "$work/before" &
record "$root" "$(runner_of "$work/new-build")" "$work/after" &
wait

python3 - "$work/before" "$work/after" "${ignore[@]}" <<'EOF'
import json, os, sys
before, after, ignore = sys.argv[1], sys.argv[2], set(sys.argv[3:])

def strip(value):
    if isinstance(value, dict):
        return {k: strip(v) for k, v in value.items() if k not in ignore}
    if isinstance(value, list):
        return [strip(v) for v in value]
    return value

def normal(text):
    if not ignore:
        return text
    lines = []
    for line in text.split("\n"):
        try:
            lines.append(json.dumps(strip(json.loads(line)), sort_keys=True))
        except ValueError:
            lines.append(line)
    return "\n".join(lines)

def files(top):
    found = set()
    for folder, _, names in os.walk(top):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), top))
    return found

old, new = files(before), files(after)
runs = {f.split(os.sep)[0] for f in old | new}
bad = 0
for path in sorted(old | new):
    if path not in old or path not in new:
        print(f"only {'after' if path in new else 'before'}: {path}")
        bad += 1
        continue
    with open(os.path.join(before, path), errors="surrogateescape") as a, \
         open(os.path.join(after, path), errors="surrogateescape") as b:
        if normal(a.read()) != normal(b.read()):
            print(f"differs: {path}")
            bad += 1
print(f"snapshot-check: {len(runs)} runs, {len(old | new)} files compared, {bad} differ")
sys.exit(1 if bad else 0)
EOF
