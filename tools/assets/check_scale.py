"""Checks the pictures of one content scale against the committed 1x pictures.

    COFFEESHOP_ART_SCALE=4 COFFEESHOP_ART_OUT=DIR python3 check_scale.py

Every 1x picture must exist at the scale with the same name and exactly SCALE times its size,
and nothing else may be there. Every sheet rectangle, scaled, must hold the same picture: its
opaque part, averaged back to 1x pixels, must sit where the 1x one sits
(edges within two pixels, centre of mass within half a pixel), so the game's rectangles
in points cut the same sprites at every scale.
"""
import os
import sys

import numpy as np
from PIL import Image

from art import IMAGES, IMAGES_1X, SCALE
from tables import CHARACTERS, CHARACTERS_SIZE, COFFEE, COFFEE_SIZE, GIRL, GIRL_SIZE, SMOKE, SMOKE_SIZE

SHEETS = {
    "Coffee.png": (COFFEE_SIZE, list(COFFEE.items())),
    "Smoke.png": (SMOKE_SIZE, list(enumerate(SMOKE))),
    "Characters.png": (CHARACTERS_SIZE,
                       [(f"{look}F{m}", r) for look, frames in CHARACTERS.items() for m, r in enumerate(frames)]),
    "coffeegirl.png": (GIRL_SIZE, list(GIRL.items())),
}


def opaque_box(img, box):
    """Bounding box (x0, y0, x1, y1) of the clearly opaque pixels in box, relative to box, or None."""
    alpha = np.array(img.crop(box).getchannel("A"))
    ys, xs = np.nonzero(alpha >= 128)
    if len(xs) == 0:
        return None
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def centre(img):
    """Centre of mass of the alpha channel, in pixels."""
    alpha = np.array(img.getchannel("A"), dtype=np.float64)
    total = alpha.sum()
    ys, xs = np.indices(alpha.shape)
    return (xs * alpha).sum() / total, (ys * alpha).sum() / total


def main():
    if SCALE == 1 or os.path.normpath(IMAGES) == os.path.normpath(IMAGES_1X):
        sys.exit("check_scale.py: set COFFEESHOP_ART_SCALE to 2 or 4 and COFFEESHOP_ART_OUT to its folder")
    faults = []
    base = sorted(n for n in os.listdir(IMAGES_1X) if n.endswith(".png"))
    made = sorted(n for n in os.listdir(IMAGES) if n.endswith(".png"))
    for name in sorted(set(base) ^ set(made)):
        faults.append(f"{name}: only at {'1x' if name in base else '%dx' % SCALE}")
    for name in sorted(set(base) & set(made)):
        with Image.open(os.path.join(IMAGES_1X, name)) as one, Image.open(os.path.join(IMAGES, name)) as big:
            want = (one.width * SCALE, one.height * SCALE)
            if big.size != want:
                faults.append(f"{name}: {big.width} x {big.height} pixels, not {want[0]} x {want[1]}")
    for name, (size, rects) in SHEETS.items():
        one = Image.open(os.path.join(IMAGES_1X, name)).convert("RGBA")
        big = Image.open(os.path.join(IMAGES, name)).convert("RGBA")
        if one.size != size or big.size != (size[0] * SCALE, size[1] * SCALE):
            faults.append(f"{name}: sheet size does not match its table")
            continue
        for key, (x, y, w, h) in rects:
            a = opaque_box(one, (x, y, x + w, y + h))
            # the scaled rectangle averaged back down to 1x pixels
            cut = big.crop((x * SCALE, y * SCALE, (x + w) * SCALE, (y + h) * SCALE))
            cut = cut.convert("RGBa").resize((w, h), Image.BOX).convert("RGBA")
            b = opaque_box(cut, (0, 0, w, h))
            if (a is None) != (b is None):
                faults.append(f"{name} {key}: empty at one scale only")
                continue
            if a is None:
                continue
            # A thin stroke may cross the opacity threshold a pixel apart at two scales; a picture
            # that moved or changed size moves its edges and its centre of mass.
            ca, cb = centre(one.crop((x, y, x + w, y + h))), centre(cut)
            if max(abs(p - q) for p, q in zip(a, b)) > 2 or max(abs(p - q) for p, q in zip(ca, cb)) > 0.5:
                faults.append(f"{name} {key}: opaque part at {b}, centre {cb[0]:.1f}, {cb[1]:.1f} "
                              f"(in 1x pixels); 1x puts it at {a}, {ca[0]:.1f}, {ca[1]:.1f}")
    if faults:
        print("check_scale.py: %d fault(s) at %dx:" % (len(faults), SCALE), file=sys.stderr)
        for f in faults:
            print("  " + f, file=sys.stderr)
        sys.exit(1)
    print(f"{len(made)} pictures at {SCALE}x match 1x, {sum(len(r) for _, r in SHEETS.values())} sheet rectangles")


if __name__ == "__main__":
    main()
