#!/usr/bin/env bash
# A failure's script, replayed by the runner with the session's seed, ends in the state the monkey
# saw when it failed: the failure is injected after event 1500 of session 0, and the runner's
# snapshot at the end of the script must equal the one the monkey wrote.
set -euo pipefail
monkey=$1 runner=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir"
if "$monkey" --events 2000 --session-events 2000 --seed 7 --inject-failure-at 1500 \
        --out-dir "$dir" 2>"$dir/monkey.err"; then
    echo "the injected failure did not fail the run" >&2
    exit 1
fi
cat "$dir/monkey.err"
grep -q "injected failure" "$dir/monkey.err"
script="$dir/monkey-seed7-session0.script"
seed=$(sed -n 's/^# replay: .* --seed \([0-9]*\)$/\1/p' "$script")
test -n "$seed"
cp "$script" "$dir/replay.script"
echo "dump $dir/replayed.json" >>"$dir/replay.script"
"$runner" --headless --script "$dir/replay.script" --seed "$seed"
if ! cmp -s "$dir/replayed.json" "$script.expected.json"; then
    echo "the replay ended in another state than the monkey's (compare $dir/replayed.json" \
         "with $script.expected.json)" >&2
    exit 1
fi
echo "replay of $(grep -c . "$script") script lines reached the monkey's state"
