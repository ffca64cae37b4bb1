#!/usr/bin/env bash
# The late pause tap at each of the four level endings: the monkey plays each with every check
# after every frame, and the runner replays each script it wrote to the same screens (the
# scripts' expect-scene lines).
set -euo pipefail
monkey=$1 runner=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir"
"$monkey" --late-pause all --jobs 2 --out-dir "$dir"
for ending in shop-goal shop-clock mini-won mini-lost; do
    script="$dir/late-pause-$ending.script"
    seed=$(sed -n 's/^# replay: .* --seed \([0-9]*\)$/\1/p' "$script")
    test -n "$seed"
    "$runner" --headless --script "$script" --seed "$seed"
    echo "$ending: the runner's replay reached the same screens"
done
