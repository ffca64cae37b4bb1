#!/usr/bin/env bash
# Regenerates the whole content pack in assets/ (images, sounds, fonts, texts) and the
# launcher icons in desktop/icons/.
#
#   tools/assets/generate.sh            # everything
#   tools/assets/generate.sh --preview  # also docs/contact_sheet.png and docs/mock_shop.png
#
# Needs Debian's python3 with PIL and numpy, ffmpeg and espeak-ng, and the font
# packages listed in fonts.py:
#   apt-get install -y python3-pil python3-numpy ffmpeg espeak-ng \
#       fonts-eurofurence fonts-comfortaa fonts-leckerli-one
# The output is deterministic: running it twice gives identical files.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
py=/usr/bin/python3

if ! "$py" -c 'import PIL, numpy' 2>/dev/null; then
    echo "generate.sh: $py needs PIL and numpy (apt-get install -y python3-pil python3-numpy)" >&2
    exit 1
fi
for tool in ffmpeg espeak-ng; do
    command -v "$tool" >/dev/null || { echo "generate.sh: $tool is missing (apt-get install -y $tool)" >&2; exit 1; }
done

# Start from clean output folders so renamed or dropped files do not linger.
rm -rf "$root/assets/images" "$root/assets/sounds" "$root/assets/text" "$root/assets/config"

cd "$here"
export PYTHONDONTWRITEBYTECODE=1
"$py" fonts.py          # assets/fonts: TTF files, licences, fontmap.txt
"$py" texts.py          # assets/text/privacy_page*.txt, assets/config/moregames.tsv
"$py" sheets.py         # Coffee.png, Smoke.png, Characters.png
"$py" minigame_art.py   # coffeegirl.png, cupcakes, field background, mini-game HUD
"$py" shop_art.py       # shop backgrounds, counter, stations, bubble, HUD, banners
"$py" ui_art.py         # logo, title, menus, chalkboard, instructions, game over, icons
"$py" sounds.py         # assets/sounds: 28 effects and 2 music loops
"$py" icons.py          # desktop/icons: the launcher icon at the hicolor sizes

if [[ "${1:-}" == "--preview" ]]; then
    "$py" preview.py
fi
echo "assets regenerated in $root/assets ($(du -sh "$root/assets" | cut -f1))"
