"""Preview pictures for docs/: a contact sheet of every image and mock screens
(a shop level and the catch field) put together at the game's positions."""
import os
import sys

from PIL import Image, ImageDraw

import scene
from art import IMAGES, ROOT, font

DOCS = os.path.join(ROOT, "docs")


def checker(w, h, s=8):
    img = Image.new("RGBA", (w, h), (235, 235, 235, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, s):
        for x in range((y // s % 2) * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(210, 210, 210, 255))
    return img


def contact_sheet(path, tile=116, cols=10):
    names = sorted(os.listdir(IMAGES), key=str.lower)
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * tile, rows * (tile + 14)), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    f = font("rounded", 8)
    for i, name in enumerate(names):
        im = Image.open(os.path.join(IMAGES, name)).convert("RGBA")
        k = min((tile - 6) / im.width, (tile - 6) / im.height, 1.0)
        im = im.resize((max(1, int(im.width * k)), max(1, int(im.height * k))), Image.LANCZOS)
        x, y = (i % cols) * tile, (i // cols) * (tile + 14)
        bg = checker(tile - 2, tile - 2)
        bg.alpha_composite(im, ((tile - 2 - im.width) // 2, (tile - 2 - im.height) // 2))
        sheet.paste(bg, (x + 1, y + 1))
        d.text((x + tile / 2, y + tile + 5), name, font=f, fill=(0, 0, 0, 255), anchor="mm")
    sheet.convert("RGB").quantize(256, method=Image.Quantize.FASTOCTREE).save(path, optimize=True)


def mock(path):
    shop = scene.shop(
        orders={0: dict(drink="coffee2", milk=True, cream=True, syrup="chocolate", pastry="donut"),
                1: dict(drink="greentea", pastry="cupcake"),
                2: dict(drink="coffee1", cream=True, syrup="strawberry", pastry="lemon")},
        counter_order=dict(drink="coffee1", milk=True, cream=True, syrup="caramel", pastry="cupcake"))
    cakes = [(scene.image("cake_straw.png"), 80, 300, 0), (scene.image("cake_blue.png"), 155, 260, 0),
             (scene.image("cake_choco.png"), 390, 180, 0)]
    field = scene.field(girl_pos=1, cakes=cakes, splat=("splat_blue", 280, 35), catch=(4, 178, 221))
    field.put("button_pause_egg.png", 460, 60)
    field.label("CUPCAKES:", 105.6, 309, "rounded", 18)
    field.label("COMBO:", 288, 309, "rounded", 18)
    nums = scene.image("numbers.png")
    for k, ch in enumerate("12"):
        d = int(ch)
        field.put(nums.crop((d * 20, 0, d * 20 + 20, 22)), 163.2 + k * 20, 298, anchor="bl")
    field.put(nums.crop((60, 0, 80, 22)), 326.4, 298, anchor="bl")
    cake = scene.image("cake_straw.png")
    for k in range(3):
        field.put(cake, 408 + k * cake.width / 2, cake.height / 3, 0.5)
    out = Image.new("RGBA", (480, 648), (255, 255, 255, 255))
    out.paste(shop.img, (0, 0))
    out.paste(field.img, (0, 328))
    out.convert("RGB").save(path, optimize=True)


def main():
    os.makedirs(DOCS, exist_ok=True)
    contact_sheet(os.path.join(DOCS, "contact_sheet.png"))
    mock(os.path.join(DOCS, "mock_shop.png"))


if __name__ == "__main__":
    main()
