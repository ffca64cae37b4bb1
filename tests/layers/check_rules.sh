#!/usr/bin/env bash
# Tries `include-graph.py --check` on small trees: one that keeps every rule, and one for each
# rule it breaks, which the check must name and fail on.
#   check_rules.sh PATH/TO/include-graph.py
set -euo pipefail
graph=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME FILE:INCLUDE...: a tree where each FILE includes INCLUDE (every file exists).
tree() {
  local dir=$work/$1
  shift
  mkdir -p "$dir"
  for pair in "$@"; do
    local file=${pair%%:*} target=${pair#*:}
    mkdir -p "$dir/$(dirname "$file")" "$dir/$(dirname "$target")"
    touch "$dir/$target"
    echo "#include \"$target\"" >>"$dir/$file"
  done
}

# expect NAME STATUS TEXT [OPTIONS...]: the check on tree NAME exits with STATUS and prints TEXT.
expect() {
  local name=$1 status=$2 text=$3
  shift 3
  local out got=0
  out=$(python3 "$graph" --check "$@" "$work/$name") || got=$?
  if [ "$got" != "$status" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: status $got (wanted $status), output:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  fi
}

# The layers as they should be: hosts on top, inspect/ under them, the game, the engine.
good=(runner/Main.cpp:inspect/Snapshot.h web/WebMain.cpp:inspect/Snapshot.h
  jni/Natives.cpp:app/Launch.h inspect/Snapshot.cpp:campaign/GameEngine.h
  shop/Shop.cpp:common/Screen.h common/Screen.h:engine/Node.h platform/gles/R.cpp:engine/Node.h
  tests/shop/T.cpp:tests/support/GameDriver.h tests/support/GameDriver.cpp:app/Launch.h)
tree good "${good[@]}"
expect good 0 "0 broken rules"

tree game-into-host "${good[@]}" shop/Shop.cpp:web/WebAudio.h
expect game-into-host 1 "shop -> web"
tree backend-into-host "${good[@]}" platform/sdl/A.cpp:runner/Options.h
expect backend-into-host 1 "platform/sdl -> runner"
tree engine-into-inspect "${good[@]}" engine/Node.cpp:inspect/JsonWriter.h
expect engine-into-inspect 1 "engine -> inspect"
tree bridge-into-jni "${good[@]}" bridge/Bridge.cpp:jni/HostCall.h
expect bridge-into-jni 1 "bridge -> jni"

tree mutual "${good[@]}" campaign/GameEngine.cpp:shop/Shop.h shop/Shop.cpp:campaign/GameEngine.h
expect mutual 1 "campaign <-> shop"
# An allowed pair passes while the two include each other, and fails once they no longer do.
expect mutual 0 "0 broken rules" --allow-pair campaign,shop
expect good 1 "no longer include each other" --allow-pair campaign,shop

tree into-tests "${good[@]}" bench/World.cpp:tests/support/GameDriver.h
expect into-tests 1 "bench -> tests/support"

if ((failures)); then
  echo "$failures checks of the include rules failed" >&2
  exit 1
fi
echo "the include check catches a host included from below, two folders including each other and tests/ included from outside"
