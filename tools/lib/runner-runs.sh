# The runner's standard runs, shared by the tools that compare two builds snapshot by snapshot
# (tools/snapshot-check.sh, tools/arm64.sh). Source it, then:
#
#   record_runs SOURCE_DIR OUT_DIR SECONDS SEEDS SCRIPT_FILTER RUNNER [ARG]...
#
# plays, with the runner command RUNNER [ARG]... (a program, or an emulator and a program):
# every runner script under SOURCE_DIR/tests whose path matches the extended regular expression
# SCRIPT_FILTER (all for an empty one), with a snapshot dumped at its end; and, when SECONDS is
# above 0, autoplay runs of SECONDS seconds of both games for each seed in SEEDS (a space separated
# list), with a snapshot dumped every 10 seconds of play and at the end (a difference that the game
# later heals, a customer a last bit further along its walk, still shows). Each run leaves
# OUT_DIR/<name>.d with its standard output (and exit status), the files it dumped, and the
# settings file left in its data folder.

# The script of an autoplay run of SECONDS seconds: a snapshot every 10 seconds and at the end.
autoplay_script() {
  local left=$1 step
  while ((left > 0)); do
    step=$((left < 10 ? left : 10))
    printf 'autoplay %s\ndump -\n' "$step"
    left=$((left - step))
  done
}

record_runs() {
  local src=$1 out=$2 seconds=$3 seeds=$4 filter=$5
  shift 5
  mkdir -p "$out"
  local script name run
  while IFS= read -r script; do
    [ -z "$filter" ] || [[ $script =~ $filter ]] || continue
    name=$(echo "${script#"$src"/tests/}" | tr '/' '_')
    run="$out/$name.d"
    mkdir -p "$run/data"
    { cat "$script"; printf '\ndump -\n'; } >"$run/script"
    (cd "$run" && "$@" --headless --assets "$src/assets" --data-dir "$run/data" \
      --script "$run/script" >"$run/stdout" 2>"$run/stderr"; echo "exit $?" >>"$run/stdout") || true
    rm -f "$run/script" "$run/stderr"
  done < <(find "$src/tests" -path '*/scripts/*.txt' | sort)
  ((seconds > 0)) || return 0
  local game seed
  for game in shop hard minigame; do
    for seed in $seeds; do
      run="$out/autoplay-$game-$seed.d"
      mkdir -p "$run/data"
      autoplay_script "$seconds" >"$run/script"
      (cd "$run" && "$@" --headless --assets "$src/assets" --data-dir "$run/data" --seed "$seed" \
        --autoplay-game "$game" --script "$run/script" >"$run/stdout" 2>/dev/null
        echo "exit $?" >>"$run/stdout") || true
      rm -f "$run/script"
    done
  done
}
