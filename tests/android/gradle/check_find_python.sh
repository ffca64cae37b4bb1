#!/usr/bin/env bash
# How the Android build's picture step finds its Python (android/app/build.gradle, findPython),
# run with Debian's Groovy outside Gradle (FindPython.groovy) on PATHs made of small stand-in
# programs: one with PIL and numpy (this machine's python3), one without them (the same with
# its site packages off), one that is not Python 3, and the Windows launcher `py -3`.
# Usage: check_find_python.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1 work=$2
python=/usr/bin/python3
"$python" -c 'import PIL, numpy' 2>/dev/null || { echo "FAIL: $python lacks PIL or numpy" >&2; exit 1; }
# Groovy's launcher runs the JDK that JAVA_HOME names: the one javac belongs to.
JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
export JAVA_HOME
rm -rf "$work"
mkdir -p "$work"/{full,full3,bare,old,windows,empty}
stand_in() {  # FILE BODY
  printf '#!/bin/sh\n%s\n' "$2" >"$1"
  chmod +x "$1"
}
stand_in "$work/full/python3" "exec $python \"\$@\""
stand_in "$work/full/python" "exec $python \"\$@\""
stand_in "$work/full3/python3" "exec $python \"\$@\""
stand_in "$work/bare/python3" "exec $python -S \"\$@\""
stand_in "$work/old/python3" "echo 2"
stand_in "$work/windows/py" "[ \"\$1\" = -3 ] || exit 9; shift; exec $python \"\$@\""
lacks="error: drawScaledImages: no Python 3 with PIL and numpy: python3 lacks PIL and numpy."
failed=0
# check NAME EXPECTED PATH [os.name]: what the closure answers with that PATH.
check() {
  local name=$1 expected=$2 path=$3 os=${4:-Linux} got
  got=$(JAVA_OPTS="-Dcheck.path=$path -Dcheck.os=$os" groovy "$src/tests/android/gradle/FindPython.groovy" \
    "$src/android/app/build.gradle" 2>&1) || true
  if [[ $got != "$expected"* ]]; then
    echo "FAIL: $name: expected '$expected...', got '$got'" >&2
    failed=1
  else
    echo "ok: $name: $got"
  fi
}
check "python3 with PIL and numpy" "found: python3" "$work/full"
check "python3 without them" "$lacks Install them" "$work/bare"
check "the first python3 on the PATH is the one run" "$lacks" "$work/bare:$work/full3"
check "python after a python3 that is not Python 3" "found: python" "$work/old:$work/full"
check "no Python at all" "error: drawScaledImages: no Python 3 on the PATH (tried python3, python)." "$work/empty"
check "Windows: the py launcher first" "found: py -3" "$work/windows:$work/full" Windows
check "Windows: none" "error: drawScaledImages: no Python 3 on the PATH (tried py -3, python3, python)." \
  "$work/empty" Windows
PYTHON=$work/bare/python3 check "PYTHON names one without PIL" \
  "error: drawScaledImages: no Python 3 with PIL and numpy: $work/bare/python3 lacks PIL and numpy" "$work/full"
exit $failed
