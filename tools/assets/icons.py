"""The desktop launcher's icon: the title screen's stacked cup (two shots,
cream, chocolate drizzle) on a tile in the colours of the title ribbon.

Written at the usual hicolor sizes as desktop/icons/NxN.png; the install
step puts each into the icon theme under the application's id. The cup is drawn again at a larger scale rather
than blown up from its sprite, so the big sizes stay sharp.
"""
import os

from PIL import Image

import art
import food
from art import Art, rgba

ROOT = art.ROOT
OUT = os.path.join(ROOT, "desktop", "icons")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
MASTER = 512

# Where the title screen stacks the pieces (its top-left corners, cup space).
STACK = (
    (food.draw_coffee, (2,), (2, 28.5)),
    (food.draw_cup, (), (0, 24.5)),
    (food.draw_cream, (), (2, 0)),
    (food.draw_syrup, ("chocolate",), (10, 3.5)),
)


def drawn_at(scale, fn, *args):
    """One of the game's pictures drawn `scale` times its sprite size."""
    saved_ss, saved_final = art.SS, Art.final
    art.SS = saved_ss * scale

    def final(self):
        size = (int(round(self.w * scale)), int(round(self.h * scale)))
        return self.img.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")

    Art.final = final
    try:
        return fn(*args)
    finally:
        art.SS, Art.final = saved_ss, saved_final


def stacked_cup(scale):
    canvas = Image.new("RGBA", (int(110 * scale), int(170 * scale)), (0, 0, 0, 0))
    for fn, args, (x, y) in STACK:
        piece = drawn_at(scale, fn, *args)
        canvas.alpha_composite(piece, (int(round(x * scale)), int(round(y * scale))))
    return canvas.crop(canvas.getbbox())


def master_icon():
    n = MASTER
    a = Art(n, n)
    # the tile: the title ribbon's gradient and rim, with a soft shadow below
    a.rect((24, 34, n - 24, n - 14), fill=rgba("#000000", 70), radius=96)
    a.gradient((24, 20, n - 24, n - 28), "#ff8a5c", "#e0443a", radius=96)
    a.rect((24, 20, n - 24, n - 28), outline="#7a1f1a", width=14, radius=96)
    a.circle(n / 2, n / 2 - 6, 170, fill=rgba("#fff4dc", 70))
    cup = stacked_cup(3)
    fit = (n - 150) / max(cup.width, cup.height)
    cup = cup.resize((int(cup.width * fit), int(cup.height * fit)), Image.LANCZOS)
    a.paste(cup, (n - cup.width) / 2, (n - cup.height) / 2 - 8)
    return a.final()


def main():
    big = master_icon()
    for size in SIZES:
        img = big if size == MASTER else big.resize((size, size), Image.LANCZOS)
        art.save(img, "%dx%d.png" % (size, size), OUT)


if __name__ == "__main__":
    main()
