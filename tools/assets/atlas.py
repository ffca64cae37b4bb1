"""Packs the pictures of one content scale into atlas pages, so that a screen draws from few.

    python3 atlas.py IMAGES_DIR SCALE OUT_DIR

Reads every picture of IMAGES_DIR (the pictures at SCALE pixels per point), cuts the sprite
sheets into their frames (tables.py) and packs them, group by group, into pages of at most
MAX_SIDE x MAX_SIDE pixels: OUT_DIR/PAGE.png and the map of names to places, OUT_DIR/atlas.txt.
Each piece stands in the page with the ring of pixels around it that linear filtering at its
border reads in its own picture (its neighbours there; at the picture's border its edge pixels
repeated, as clamping reads them), so that it is drawn exactly as from its own picture. Every page
holds a block of white pixels, from which the renderer draws colour quads in the same call as
pictures.

atlas.txt, one record per line, every number in pixels of this scale:

    atlas SCALE
    page NAME WIDTH HEIGHT WHITE_X WHITE_Y     the pages, numbered from 0 in this order
    image FILE WIDTH HEIGHT                    a picture the game names, its own size
    piece PAGE X Y W H PAGE_X PAGE_Y           a rectangle of the picture above and its place

A picture whose rectangles are not all in pieces (a sheet cut somewhere else) is still drawn from
its own file by the engine. The output is deterministic.
"""
import os
import sys

import numpy as np
from PIL import Image

from tables import CHARACTERS, COFFEE, GIRL, SMOKE

MAX_SIDE = 2048
PAD = 1  # the border around each piece
WHITE = 3  # side of the white block; its centre pixel is the white texel

SHEETS = {
    "Coffee.png": list(COFFEE.values()),
    "Smoke.png": list(SMOKE),
    "Characters.png": [r for frames in CHARACTERS.values() for r in frames],
    "coffeegirl.png": list(GIRL.values()),
}

SHOP_BACKGROUNDS = [f"zu_bg_shop{i}.png" for i in range(1, 6)] + [
    "bg_beach_iphone.png", "bg_jgarden_iphone.png", "bg_sing_iphone.png"]

# Groups of pictures one screen shows together, each packed into pages of its own at 2x and 4x
# (where memory counts: a page is alive while any of its pictures is). At 1x the groups of one
# family share pages: all of a family's pictures together are a few megabytes.
GROUPS = [
    ("shop", "shop", [
        "Characters.png", "Coffee.png", "Smoke.png", "ob_counter.png", "zu_bubble.png",
        "ob_score.png", "button_pause.png", "bt_x2.png", "bt_x3.png", "bt_x4.png", "bt_x5.png",
        "zu_shelf_bot.png", "zu_shelf_cupcake.png", "zu_shelf_lemon.png", "zu_shelf_mid.png",
        "zu_shelf_top.png", "whip_bottle.png", "bottle_chocolate.png", "bottle_berry.png",
        "bottle_caramel.png", "machine_left.png", "machine_right.png", "milkcan.png",
        "pitcher_green.png", "pitcher_red.png", "cups_stack.png", "ob_trash.png"]),
    ("banners", "shop", ["zu_levelup_green.png", "zu_levelup_stripe.png"]),
] + [(name[:-4], "shop", [name]) for name in SHOP_BACKGROUNDS] + [
    ("field", "field", [
        "coffeegirl.png", "cake_blue.png", "cake_choco.png", "cake_straw.png", "box.png",
        "numbers.png", "button_pause_egg.png", "pause_bg.png", "button_resume.png",
        "button_quit.png"]),
    ("cakecatch_bg", "field", ["cakecatch_bg.png"]),
    ("menus", "menus", [
        "zu_menu_about.png", "zu_menu_minigame.png", "zu_menu_more.png", "zu_menu_start.png",
        "zu_menu_cont.png", "zu_menu_normal.png", "zu_menu_suhard.png", "ob_howto_next.png",
        "more_bubble_bakery.png", "more_jelly_jump.png", "more_pizza_pilot.png",
        "more_sushi_spin.png", "more_taco_tower.png"]),
    ("chalkboard", "menus", ["ob_chalkboard_blank.png", "ob_howto_trash.png"]),
    ("splash", "splash", ["Lumo.png"]),
] + [(name[:-4], "menus", [name]) for name in [
    "zu_menu_bg.png", "zu_title.png", "zu_howto_order.png", "zu_howto_serve.png",
    "coffeecatch_howto.png", "zu_game_over.png"]]


class Shelves:
    """Pieces put in rows (tallest first) across a page of MAX_SIDE pixels at most."""

    def __init__(self):
        self.rows = []  # [y, height, x]
        self.height = 0

    def place(self, w, h):
        for row in self.rows:
            if h <= row[1] and row[2] + w <= MAX_SIDE:
                x = row[2]
                row[2] += w
                return x, row[0]
        if w > MAX_SIDE or self.height + h > MAX_SIDE:
            return None
        self.rows.append([self.height, h, w])
        self.height += h
        return 0, self.rows[-1][0]


def pieces_of(images_dir, name, scale):
    img = Image.open(os.path.join(images_dir, name)).convert("RGBA")
    rects = SHEETS.get(name)
    if rects is None:
        rects = [(0, 0, img.width // scale, img.height // scale)]
    return img, [tuple(v * scale for v in r) for r in rects]


def bordered(padded, rect):
    """The rectangle with the PAD pixels around it that filtering at its border reads in its own
    picture: its neighbours there, and its edge pixels repeated outside the picture (what
    clamping to the picture's edge reads). `padded`: the picture with its edges repeated."""
    x, y, w, h = rect
    return padded[y:y + h + 2 * PAD, x:x + w + 2 * PAD]


def pack(images_dir, scale, out_dir):
    names = sorted(n for n in os.listdir(images_dir) if n.endswith(".png"))
    listed = [n for _, _, members in GROUPS for n in members]
    missing = [n for n in listed if n not in names]
    if missing:
        raise SystemExit(f"atlas.py: pictures missing in {images_dir}: {', '.join(missing)}")
    groups = list(GROUPS) + [(n[:-4], n[:-4], [n]) for n in names if n not in listed]
    # Which pages fill together: a family at 1x, each group on its own at larger scales.
    bundles = {}
    for group, family, members in groups:
        bundles.setdefault(family if scale == 1 else group, []).extend(members)

    pages, images = [], []  # pages: [name, Shelves, [(array, x, y)]]
    for bundle, members in bundles.items():
        work = []
        for name in members:
            img, rects = pieces_of(images_dir, name, scale)
            padded = np.pad(np.array(img), ((PAD, PAD), (PAD, PAD), (0, 0)), mode="edge")
            placed = []
            images.append((name, img.width, img.height, placed))
            for r in rects:
                work.append((bordered(padded, r), r, placed))
        # Tallest first, then widest, then by place in the list: deterministic.
        order = sorted(range(len(work)), key=lambda i: (-work[i][0].shape[0], -work[i][0].shape[1], i))
        first = len(pages)
        white = np.full((WHITE, WHITE, 4), 255, np.uint8)

        def new_page():
            pages.append([f"{bundle}-{len(pages) - first}", Shelves(), [], None])

        new_page()
        for i in order:
            piece, rect, placed = work[i]
            ph, pw = piece.shape[:2]
            spot = None
            for page_index in range(first, len(pages)):
                spot = pages[page_index][1].place(pw, ph)
                if spot:
                    break
            if not spot:
                new_page()
                page_index = len(pages) - 1
                spot = pages[page_index][1].place(pw, ph)
                if not spot:
                    raise SystemExit(f"atlas.py: a piece of {pw} x {ph} fits no page")
            pages[page_index][2].append((piece, spot[0], spot[1]))
            placed.append((page_index, rect, spot[0] + PAD, spot[1] + PAD))
        for page in pages[first:]:
            spot = page[1].place(WHITE, WHITE)
            if not spot:
                raise SystemExit(f"atlas.py: no room for the white block in {page[0]}")
            page[2].append((white, spot[0], spot[1]))
            page[3] = (spot[0] + WHITE // 2, spot[1] + WHITE // 2)

    # Pages of an earlier packing go: the folder holds this atlas and nothing else.
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith(".png") or old == "atlas.txt":
            os.remove(os.path.join(out_dir, old))
    lines = [f"atlas {scale}"]
    for name, shelves, content, (wx, wy) in pages:
        # Whole points at this scale, so that the page's size in points is exact.
        width = -(-max(x + a.shape[1] for a, x, _ in content) // scale) * scale
        height = -(-shelves.height // scale) * scale
        canvas = np.zeros((height, width, 4), np.uint8)
        for a, x, y in content:
            canvas[y:y + a.shape[0], x:x + a.shape[1]] = a
        Image.fromarray(canvas, "RGBA").save(os.path.join(out_dir, name + ".png"))
        lines.append(f"page {name}.png {width} {height} {wx} {wy}")
    for name, w, h, placed in images:
        lines.append(f"image {name} {w} {h}")
        for page_index, (x, y, pw, ph), px, py in placed:
            lines.append(f"piece {page_index} {x} {y} {pw} {ph} {px} {py}")
    with open(os.path.join(out_dir, "atlas.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return pages


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: atlas.py IMAGES_DIR SCALE OUT_DIR")
    images_dir, scale, out_dir = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    pages = pack(images_dir, scale, out_dir)
    print(f"atlas.py: {scale}x, {len(pages)} pages")


if __name__ == "__main__":
    main()
