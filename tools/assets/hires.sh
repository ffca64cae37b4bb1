#!/usr/bin/env bash
# Draws the pictures of assets/images again at 2x and 4x (the same names and layout, 2 or 4
# pixels per point) into OUT/images@2x and OUT/images@4x, and checks them against the 1x ones.
#
#   tools/assets/hires.sh OUT [SCALE...]     # SCALE: 2 and 4 unless given
#
# The drawing is hires.py beside this script, which runs on any system with a Python 3 that has
# PIL and numpy (the Android build calls it directly); this wrapper picks Debian's python3, which
# tools/deps.sh gives both, before whatever python3 comes first on the PATH. PYTHON=... names
# another one.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
py=${PYTHON:-}
if [[ -z $py ]]; then
    if [[ -x /usr/bin/python3 ]]; then py=/usr/bin/python3; else py=python3; fi
fi
exec "$py" "$here/hires.py" "$@"
