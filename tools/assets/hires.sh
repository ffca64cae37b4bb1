#!/usr/bin/env bash
# Draws the pictures of assets/images again at 2x and 4x (the same names and layout, 2 or 4
# pixels per point) into OUT/images@2x and OUT/images@4x, and checks them against the 1x ones.
#
#   tools/assets/hires.sh OUT [SCALE...]     # SCALE: 2 and 4 unless given
#
# Only the pictures: sounds, fonts and texts do not depend on the scale. The build runs this
# into its own tree (nothing of it is committed). The scales and, within one scale, the
# independent scripts run in parallel. Needs Debian's python3 with PIL and numpy.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
py=/usr/bin/python3
out="${1:?usage: hires.sh OUT [SCALE...]}"
shift
scales=("$@")
[[ ${#scales[@]} -gt 0 ]] || scales=(2 4)

if ! "$py" -c 'import PIL, numpy' 2>/dev/null; then
    echo "hires.sh: $py needs PIL and numpy (apt-get install -y python3-pil python3-numpy)" >&2
    exit 1
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"

one_scale() {
    local scale="$1" dir="$out/images@$1x" tmp="$out/.images@$1x.tmp"
    rm -rf "$tmp"
    mkdir -p "$tmp"
    export COFFEESHOP_ART_SCALE="$scale" COFFEESHOP_ART_OUT="$tmp" PYTHONDONTWRITEBYTECODE=1
    cd "$here"
    # ui_art.py puts together pictures the other three make.
    local pids=()
    for script in sheets minigame_art shop_art; do
        "$py" "$script.py" & pids+=($!)
    done
    local failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    [[ $failed == 0 ]] || { echo "hires.sh: drawing at ${scale}x failed" >&2; return 1; }
    "$py" ui_art.py
    "$py" check_scale.py
    rm -rf "$dir"
    mv "$tmp" "$dir"
}

pids=()
for scale in "${scales[@]}"; do
    case "$scale" in 2|4) ;; *) echo "hires.sh: scale must be 2 or 4, not '$scale'" >&2; exit 2 ;; esac
    one_scale "$scale" & pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
