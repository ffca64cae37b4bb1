"""Shop pictures: the eight backgrounds, the counter, ingredient stations,
the order bubble and the in-game HUD pieces."""
import math

from PIL import Image, ImageChops, ImageDraw

import food
from art import Art, SCALE, rgba, shade, mix, save, star_points, rng

BG_W, BG_H = 480, 140          # shown centred at (240, 250): covers y 180..320
COUNTER_W, COUNTER_H = 480, 185  # anchored at (0, 0); stretched to ~200 high in the shop
OUT = rgba("#3b2418")


# ---------------------------------------------------------------- backgrounds
def _window(a, box, sky_top, sky_bot, frame="#ffffff"):
    x0, y0, x1, y1 = box
    a.gradient(box, sky_top, sky_bot)
    a.rect(box, outline=frame, width=5)
    a.line([((x0 + x1) / 2, y0), ((x0 + x1) / 2, y1)], fill=frame, width=4)


def _lamp(a, x, col):
    a.line([(x, 0), (x, 18)], fill="#3a3a3a", width=1.5)
    a.pieslice((x - 13, 12, x + 13, 38), 180, 360, fill=col, outline=shade(col, 0.6), width=1.5)
    a.circle(x, 26, 4, fill="#fff6b0")


def bg_cafe():
    """Shop 1: classic cafe, striped wallpaper, menu board."""
    a = Art(BG_W, BG_H)
    a.rect((0, 0, BG_W, BG_H), fill="#f6e3c4")
    for x in range(0, BG_W, 24):
        a.rect((x, 0, x + 12, BG_H), fill="#efd3a8")
    a.rect((0, 118, BG_W, BG_H), fill="#a0643a")
    a.line([(0, 118), (BG_W, 118)], fill="#6b4220", width=3)
    a.rect((180, 34, 300, 100), fill="#2f3b35", outline="#8a5a32", width=5, radius=3)
    a.text((240, 50), "Today", "marker", 14, "#ffffff")
    for i, w in enumerate((70, 56, 64)):
        a.line([(240 - w / 2, 64 + i * 11), (240 + w / 2, 64 + i * 11)], fill=rgba("#ffffff", 170), width=2)
    for x in (60, 420):
        _lamp(a, x, "#d8503a")
    _window(a, (20, 46, 100, 110), "#bfe6ff", "#e8f6ff")
    _window(a, (380, 46, 460, 110), "#bfe6ff", "#e8f6ff")
    return a.final()


def bg_beach():
    a = Art(BG_W, BG_H)
    a.gradient((0, 0, BG_W, 78), "#5cc3f2", "#c6ecff")
    a.circle(400, 36, 18, fill="#ffe36b")
    a.rect((0, 74, BG_W, 100), fill="#2aa6c9")
    for x in range(0, BG_W, 30):
        a.arc((x, 80, x + 30, 92), 200, 340, fill=rgba("#ffffff", 180), width=2)
    a.rect((0, 96, BG_W, BG_H), fill="#f5dc9a")
    for cx in (60, 430):
        a.line([(cx, 130), (cx + 8, 80), (cx + 20, 34)], fill="#8a5a32", width=7)
        for ang in (200, 240, 290, 330, 20):
            r = math.radians(ang)
            a.line([(cx + 20, 34), (cx + 20 + 36 * math.cos(r), 34 + 22 * math.sin(r) + 12)], fill="#3a9a3a",
                   width=7)
    # striped awning of the kiosk
    for i, x in enumerate(range(120, 360, 24)):
        a.pieslice((x, 0, x + 24, 22), 0, 180, fill="#ff6b6b" if i % 2 else "#ffffff")
    a.ellipse((170, 40, 230, 52), fill="#ffffff")
    a.ellipse((260, 28, 320, 40), fill="#ffffff")
    return a.final()


def bg_patisserie():
    """Shop 2: mint patisserie with shelves of jars."""
    a = Art(BG_W, BG_H)
    a.rect((0, 0, BG_W, BG_H), fill="#c9efe0")
    for y in range(10, BG_H, 20):
        for x in range(10 + (y // 20 % 2) * 10, BG_W, 20):
            a.circle(x, y, 1.5, fill="#a8dcc8")
    for y in (58, 104):
        a.rect((0, y, BG_W, y + 6), fill="#ffffff", outline="#8cc8b0", width=1)
        for k, x in enumerate(range(14, BG_W, 38)):
            col = ("#ff9fc0", "#ffd36b", "#b39ce8", "#9fe0a0")[k % 4]
            a.rect((x, y - 22, x + 20, y), fill=rgba("#ffffff", 180), outline="#8ab8a8", width=1, radius=4)
            a.rect((x + 2, y - 14, x + 18, y - 1), fill=col, radius=3)
            a.rect((x - 1, y - 26, x + 21, y - 21), fill="#e07a9a", radius=2)
    a.circle(240, 30, 24, fill="#ffffff", outline="#e07a9a", width=4)
    a.text((240, 31), "Patisserie", "marker", 9, "#c04a7a")
    return a.final()


def bg_japanese_garden():
    a = Art(BG_W, BG_H)
    a.gradient((0, 0, BG_W, BG_H), "#ffd9e4", "#fff3e0")
    a.circle(90, 40, 22, fill="#ff8a7a")
    # distant hills
    a.ellipse((-60, 70, 220, 170), fill="#b7d6a6")
    a.ellipse((160, 80, 560, 190), fill="#9cc78c")
    # bridge
    a.arc((170, 70, 310, 150), 180, 360, fill="#d63a2a", width=7)
    for x in range(186, 300, 18):
        a.line([(x, 104 - 26 * math.sin(math.pi * (x - 170) / 140)), (x, 120)], fill="#d63a2a", width=3)
    a.rect((0, 122, BG_W, BG_H), fill="#7fb8d8")
    # cherry branches with blossoms
    r = rng(4)
    for (x0, y0, x1, y1) in ((0, 8, 150, 30), (480, 12, 330, 40)):
        a.line([(x0, y0), (x1, y1)], fill="#5a3a2a", width=5)
        for k in range(12):
            t = r.random()
            bx = x0 + (x1 - x0) * t + r.normal(0, 6)
            by = y0 + (y1 - y0) * t + r.normal(0, 8)
            a.circle(bx, by, 4.5, fill="#ffb3cc")
            a.circle(bx, by, 1.5, fill="#ff6f9a")
    # stone lanterns
    for x in (400, 440):
        a.rect((x - 6, 96, x + 6, 122), fill="#9a9a9a", outline="#5a5a5a", width=1)
        a.rect((x - 12, 88, x + 12, 96), fill="#8a8a8a", outline="#5a5a5a", width=1)
        a.rect((x - 5, 100, x + 5, 108), fill="#ffe9a0")
    return a.final()


def bg_brick_street():
    """Shop 3: brick wall with a shop window and awning."""
    a = Art(BG_W, BG_H)
    a.rect((0, 0, BG_W, BG_H), fill="#b5553c")
    for row, y in enumerate(range(0, BG_H, 12)):
        a.line([(0, y), (BG_W, y)], fill="#e3b09a", width=1.5)
        for x in range(-12 + (row % 2) * 12, BG_W, 24):
            a.line([(x, y), (x, y + 12)], fill="#e3b09a", width=1.5)
    _window(a, (150, 30, 330, 112), "#a8dcff", "#ecf8ff", frame="#2f4f6f")
    a.rect((160, 86, 320, 110), fill="#8fd18f")
    for i, x in enumerate(range(140, 340, 20)):
        a.rect((x, 10, x + 20, 26), fill="#2f7f5f" if i % 2 else "#ffffff")
        a.pieslice((x, 18, x + 20, 34), 0, 180, fill="#2f7f5f" if i % 2 else "#ffffff")
    for x in (40, 440):
        a.rect((x - 22, 40, x + 22, 100), fill="#2f4f6f", radius=3)
        a.rect((x - 18, 44, x + 18, 96), fill="#ffd67a")
    return a.final()


def bg_city_night():
    a = Art(BG_W, BG_H)
    a.gradient((0, 0, BG_W, BG_H), "#0d1440", "#3b2a6b")
    r = rng(6)
    for _ in range(40):
        a.circle(r.random() * BG_W, r.random() * 60, 0.8 + r.random(), fill="#ffffff")
    a.circle(410, 28, 14, fill="#fff6c8")
    a.circle(404, 24, 13, fill="#0f1644")
    x = 0
    k = 0
    while x < BG_W:
        w = 28 + (k * 37) % 30
        top = 40 + (k * 53) % 50
        a.rect((x, top, x + w, BG_H), fill=("#1c2150", "#262b63", "#171b40")[k % 3])
        for wy in range(int(top) + 6, BG_H - 4, 10):
            for wx in range(int(x) + 4, int(x + w) - 4, 8):
                if r.random() < 0.45:
                    a.rect((wx, wy, wx + 4, wy + 5), fill="#ffd86b")
        x += w + 2
        k += 1
    # a tall tower with a spire
    a.rect((224, 14, 256, BG_H), fill="#2a2f70")
    a.poly([(224, 14), (240, -4), (256, 14)], fill="#2a2f70")
    a.circle(240, 2, 2, fill="#ff4a4a")
    return a.final()


def bg_lounge():
    """Shop 4: wood-panelled book lounge."""
    a = Art(BG_W, BG_H)
    a.rect((0, 0, BG_W, BG_H), fill="#5a3a28")
    for x in range(0, BG_W, 60):
        a.rect((x + 4, 6, x + 56, 134), outline="#7a5238", width=2, radius=3)
    r = rng(9)
    for y0 in (30, 78):
        a.rect((0, y0 + 30, BG_W, y0 + 35), fill="#3a2418")
        x = 4
        while x < BG_W - 8:
            w = 6 + int(r.random() * 6)
            hgt = 18 + int(r.random() * 10)
            col = ("#c0392b", "#2e86c1", "#f1c40f", "#27ae60", "#8e44ad", "#e67e22")[int(r.random() * 6)]
            a.rect((x, y0 + 30 - hgt, x + w, y0 + 30), fill=col, outline="#2a1a10", width=0.8)
            x += w + 1
    for x in (120, 360):
        _lamp(a, x, "#e8c060")
    return a.final()


def bg_winter():
    """Shop 5: snowy window and string lights."""
    a = Art(BG_W, BG_H)
    a.rect((0, 0, BG_W, BG_H), fill="#dbe9f7")
    _window(a, (40, 30, 200, 120), "#6f8fc0", "#b8cce8")
    _window(a, (280, 30, 440, 120), "#6f8fc0", "#b8cce8")
    r = rng(11)
    for box in ((40, 30, 200, 120), (280, 30, 440, 120)):
        a.rect((box[0] + 4, box[3] - 14, box[2] - 4, box[3] - 3), fill="#ffffff")
        for _ in range(25):
            a.circle(box[0] + 6 + r.random() * (box[2] - box[0] - 12), box[1] + 6 + r.random() * 70,
                     1 + r.random() * 1.5, fill="#ffffff")
    pts = [(x, 12 + 8 * math.sin(x / 40)) for x in range(0, BG_W + 1, 8)]
    a.line(pts, fill="#2f5f3f", width=2)
    for i, x in enumerate(range(10, BG_W, 24)):
        y = 14 + 8 * math.sin(x / 40)
        a.circle(x, y + 4, 4, fill=("#ff5a5a", "#ffd23a", "#5ad2ff", "#7aff8a")[i % 4])
    a.rect((0, 124, BG_W, BG_H), fill="#a8c0d8")
    return a.final()


BACKGROUNDS = {
    "zu_bg_shop1.png": bg_cafe,
    "bg_beach_iphone.png": bg_beach,
    "zu_bg_shop2.png": bg_patisserie,
    "bg_jgarden_iphone.png": bg_japanese_garden,
    "zu_bg_shop3.png": bg_brick_street,
    "bg_sing_iphone.png": bg_city_night,
    "zu_bg_shop4.png": bg_lounge,
    "zu_bg_shop5.png": bg_winter,
}


# --------------------------------------------------------------------- counter
def counter():
    a = Art(COUNTER_W, COUNTER_H)
    # marble top
    a.gradient((0, 0, COUNTER_W, 22), "#fbf7f2", "#e4ddd4")
    a.line([(0, 22), (COUNTER_W, 22)], fill="#9a8a7a", width=2)
    r = rng(2)
    for _ in range(10):
        x = r.random() * COUNTER_W
        a.line([(x, 3), (x + 20 + r.random() * 30, 8 + r.random() * 10)], fill=rgba("#c8bfb5", 160), width=1)
    # wooden front with panels
    a.gradient((0, 22, COUNTER_W, COUNTER_H), "#c78a52", "#9a6233")
    for x in range(0, COUNTER_W, 96):
        a.rect((x + 8, 34, x + 88, COUNTER_H - 12), outline="#7a4a24", width=2, radius=4)
        a.rect((x + 12, 38, x + 84, COUNTER_H - 16), outline=rgba("#e0a870", 150), width=1, radius=3)
    a.rect((0, COUNTER_H - 8, COUNTER_W, COUNTER_H), fill="#6b4220")
    return a.final()


# -------------------------------------------------------------------- stations
def shelf(kind, board="#b8793e"):
    """A small display shelf (100 x 40) holding three pastries."""
    a = Art(100, 40)
    a.rect((2, 30, 98, 38), fill=board, outline=shade(board, 0.6), width=1.5, radius=2)
    a.rect((6, 37, 12, 40), fill=shade(board, 0.6))
    a.rect((88, 37, 94, 40), fill=shade(board, 0.6))
    for k in range(3):
        x = 4 + k * 31
        if kind == "cupcake":
            food.cupcake_shape(a, x, 2, 30, 29, frosting="#f9b4cf", wrapper="#8ed1e6")
        elif kind == "lemon":
            a.paste(food.draw_lemon_cake(30, 17), x, 13)
        else:
            a.paste(food.draw_donut(30, 18), x, 12)
    return a.final()


def tray_shelf(kind):
    """Plate-on-stand variant used for the early-level pastry stations."""
    a = Art(100, 40)
    a.ellipse((2, 28, 98, 38), fill="#ffffff", outline="#9aa0aa", width=1.5)
    a.rect((46, 36, 54, 40), fill="#c0c4cc")
    for k in range(3):
        x = 6 + k * 30
        if kind == "cupcake":
            # The same pink cupcake with a cherry that the orders and the counter show.
            food.cupcake_shape(a, x, 3, 28, 28, frosting="#f9b4cf", wrapper="#8ed1e6")
        else:
            a.paste(food.draw_lemon_cake(28, 16), x, 15)
    return a.final()


def whip_bottle():
    a = Art(34, 46)
    a.rect((7, 14, 27, 45), fill="#d8dde6", outline="#5a6270", width=1.5, radius=5)
    a.rect((9, 16, 13, 42), fill=rgba("#ffffff", 170), radius=2)
    a.rect((9, 12, 25, 17), fill="#2f7fd0", outline="#1a4a80", width=1, radius=2)
    a.poly([(14, 12), (20, 12), (18, 3), (16, 3)], fill="#f2f2f2", outline="#5a6270", width=1)
    a.line([(18, 4), (25, 1)], fill="#5a6270", width=1.5)
    food.cream_shape(a, 9, 26, 0.2)
    a.text((17, 39), "WHIP", "rounded", 5.5, "#2f4f80")
    return a.final()


SYRUP_BOTTLES = {
    "bottle_caramel.png": ("#d4872a", "caramel"),
    "bottle_chocolate.png": ("#4a2410", "chocolate"),
    "bottle_berry.png": ("#e0405e", "berry"),
}


def syrup_bottle(col, icon):
    a = Art(60, 90)
    c = rgba(col)
    # pump
    a.rect((26, 2, 34, 18), fill="#2a2a2a", radius=2)
    a.rect((18, 2, 40, 7), fill="#3a3a3a", radius=2)
    a.rect((40, 3, 48, 6), fill="#3a3a3a", radius=1)
    # bottle body
    a.poly([(20, 18), (40, 18), (44, 30), (50, 36), (50, 86), (10, 86), (10, 36), (16, 30)], fill=rgba(c, 235),
           outline=shade(c, 0.55), width=2)
    a.rect((14, 38, 18, 80), fill=rgba("#ffffff", 90), radius=2)
    # label with a picture of the flavour
    a.rect((12, 46, 48, 76), fill="#fff8ea", outline=shade(c, 0.6), width=1.5, radius=4)
    if icon == "caramel":
        a.ellipse((20, 53, 40, 69), fill="#e8a040", outline="#8a5a1a", width=1.2)
        a.poly([(20, 61), (14, 56), (14, 66)], fill="#e8a040")
        a.poly([(40, 61), (46, 56), (46, 66)], fill="#e8a040")
        a.arc((24, 56, 36, 66), 200, 340, fill="#fff0c0", width=1.5)
    elif icon == "chocolate":
        a.rect((19, 52, 41, 70), fill="#5a2e14", outline="#2a140a", width=1.2, radius=2)
        for x in (26, 34):
            a.line([(x, 52), (x, 70)], fill="#3a1a0a", width=1)
        a.line([(19, 61), (41, 61)], fill="#3a1a0a", width=1)
    else:
        a.poly([(22, 56), (38, 56), (30, 72)], fill="#e0304a", outline="#8a1020", width=1.2)
        a.ellipse((21, 52, 39, 62), fill="#e0304a")
        a.poly([(24, 54), (30, 49), (36, 54)], fill="#3a9a3a")
        for x, y in ((27, 59), (33, 59), (30, 64)):
            a.circle(x, y, 0.9, fill="#ffe080")
    return a.final()


def espresso_machine(shots, body, accent):
    a = Art(64, 80)
    b = rgba(body)
    a.rect((4, 6, 60, 70), fill=b, outline=shade(b, 0.55), width=2, radius=8)
    a.rect((8, 9, 20, 66), fill=rgba("#ffffff", 60), radius=4)
    a.rect((2, 70, 62, 78), fill="#6a6f79", outline="#3a3f49", width=1.5, radius=2)
    a.rect((10, 0, 54, 8), fill="#b8bec9", outline="#5a5f69", width=1.5, radius=3)
    # group head and spout
    a.rect((22, 44, 42, 52), fill="#3a3f49", radius=2)
    a.rect((29, 52, 35, 58), fill="#3a3f49")
    # panel with the drop count
    a.circle(32, 26, 15, fill="#fff8ea", outline=accent, width=2)
    drops = [(32, 26)] if shots == 1 else [(25, 26), (39, 26)]
    for x, y in drops:
        a.poly([(x, y - 10), (x + 6, y + 1), (x - 6, y + 1)], fill="#6b3a1a")
        a.circle(x, y + 2, 6, fill="#6b3a1a")
        a.circle(x - 2, y + 1, 1.6, fill=rgba("#ffffff", 170))
    a.text((32, 63), "x%d" % shots, "rounded", 8, "#ffffff", stroke=1, stroke_fill=shade(b, 0.5))
    return a.final()


def milk_can():
    a = Art(56, 60)
    a.rect((12, 2, 44, 9), fill="#c8ccd4", outline="#6a6f79", width=1.5, radius=3)
    a.poly([(16, 9), (40, 9), (48, 22), (48, 56), (8, 56), (8, 22)], fill="#f6f8fb", outline="#6a6f79", width=2)
    a.rect((8, 30, 48, 46), fill="#3f7fd1")
    a.text((28, 38.5), "MILK", "rounded", 9, "#ffffff")
    a.arc((0, 20, 16, 40), 90, 270, fill="#6a6f79", width=3)
    a.ellipse((6, 53, 50, 59), fill="#c8ccd4", outline="#6a6f79", width=1.5)
    return a.final()


def pitcher(tea):
    a = Art(60, 60)
    col = rgba("#7fc241") if tea == "green" else rgba("#c8282e")
    # glass jug filled most of the way with tea
    a.poly([(12, 8), (44, 8), (46, 56), (10, 56)], fill=rgba("#eef8ff", 150))
    a.poly([(12.5, 18), (43.5, 18), (45.5, 55), (10.5, 55)], fill=col)
    a.ellipse((12, 14, 44, 22), fill=shade(col, 1.3))
    a.poly([(12, 8), (44, 8), (46, 56), (10, 56)], outline="#4a6a8a", width=2)
    a.poly([(12, 8), (4, 4), (14, 14)], fill=rgba("#eef8ff", 200), outline="#4a6a8a", width=1.5)
    a.arc((38, 16, 58, 44), 270, 90, fill="#4a6a8a", width=4)
    a.line([(16, 24), (15, 50)], fill=rgba("#ffffff", 150), width=2.5)
    a.circle(29, 37, 10, fill="#fffaf0", outline=shade(col, 0.6), width=1.5)
    if tea == "green":
        a.ellipse((21, 32, 37, 42), fill="#4f8a2a", outline="#2f5a1a", width=1)
        a.line([(22, 37), (36, 37)], fill="#2f5a1a", width=1)
    else:
        for k in range(5):
            ang = math.radians(k * 72 - 90)
            a.circle(29 + 4.2 * math.cos(ang), 37 + 4.2 * math.sin(ang), 3.4, fill="#e8343a")
        a.circle(29, 37, 2.2, fill="#ffd54a")
    return a.final()


def cups_stack():
    """Paper cups nested in a tall stack: one cup body, many rims above it."""
    a = Art(44, 52)
    ink = "#4a3326"
    a.poly([(7, 24), (37, 24), (33, 50), (11, 50)], fill="#fbfbf8", outline=ink, width=1.5)
    a.poly([(8, 33), (36, 33), (35, 41), (9, 41)], fill="#c8945a", outline=ink, width=1)
    for k in range(5):
        y = 4 + k * 5
        a.poly([(6, y), (38, y), (37, y + 6), (7, y + 6)], fill="#fbfbf8", outline=ink, width=1.2)
        a.rect((4, y - 1, 40, y + 2), fill="#ffffff", outline=ink, width=1.2, radius=1.5)
    a.line([(10, 8), (11, 46)], fill=rgba("#ffffff", 200), width=1.5)
    return a.final()


def trash_can():
    a = Art(54, 46)
    a.poly([(10, 12), (44, 12), (40, 44), (14, 44)], fill="#7a8a99", outline="#3a4450", width=2)
    for x, lean in ((20, -1), (27, 0), (34, 1)):
        a.line([(x, 16), (x + lean, 40)], fill="#5a6a79", width=2)
    a.rect((6, 6, 48, 13), fill="#8fa0b0", outline="#3a4450", width=2, radius=3)
    a.rect((22, 1, 32, 7), fill="#5a6a79", radius=2)
    return a.final()


# ---------------------------------------------------------------- order bubble
def bubble():
    a = Art(130, 110)
    a.rect((3, 5, 118, 96), fill=rgba("#000000", 50), radius=26)
    a.poly([(98, 80), (127, 104), (84, 90)], fill="#ffffff", outline="#6a5a4a", width=2.5)
    a.rect((1, 2, 116, 92), fill="#ffffff", outline="#6a5a4a", width=2.5, radius=26)
    a.poly([(96, 84), (123, 101), (86, 89)], fill="#ffffff")
    a.rect((8, 8, 60, 20), fill=rgba("#e8f4ff", 255), radius=6)
    return a.final()


# --------------------------------------------------------------------- the HUD
# x of the read-outs drawn by the game on the bar (black 12 pt text)
HUD_SLOTS = {"goal": 58, "score": 145, "multiplier": 335, "level": 388, "clock": 455}
HUD_SLOT_W = {"goal": 44, "score": 56, "multiplier": 32, "level": 30, "clock": 42}


def _icon(a, kind, x, y):
    if kind == "goal":
        a.line([(x - 4, y + 7), (x - 4, y - 7)], fill="#4a3326", width=1.5)
        a.poly([(x - 4, y - 7), (x + 6, y - 4), (x - 4, y - 1)], fill="#e03a3a")
    elif kind == "score":
        a.poly(star_points(x, y, 7, 3), fill="#ffc72c", outline="#a87400", width=1)
    elif kind == "multiplier":
        a.circle(x, y, 6, fill="#ff7bb0")
        a.line([(x - 3, y - 3), (x + 3, y + 3)], fill="#ffffff", width=1.6)
        a.line([(x + 3, y - 3), (x - 3, y + 3)], fill="#ffffff", width=1.6)
    elif kind == "level":
        a.rect((x - 6, y + 1, x - 2, y + 6), fill="#4aa8f0")
        a.rect((x - 2, y - 2, x + 2, y + 6), fill="#4aa8f0")
        a.rect((x + 2, y - 6, x + 6, y + 6), fill="#4aa8f0")
    elif kind == "clock":
        a.circle(x, y, 6.5, fill="#ffffff", outline="#4a3326", width=1.5)
        a.line([(x, y), (x, y - 4)], fill="#4a3326", width=1.3)
        a.line([(x, y), (x + 3, y + 1)], fill="#4a3326", width=1.3)


def score_bar():
    a = Art(480, 30)
    a.rect((0, 0, 480, 30), fill=rgba("#000000", 40), radius=8)
    a.gradient((0, 0, 480, 28), "#fff8ea", "#f3dfbd", radius=8)
    a.rect((0, 0, 480, 28), outline="#a87448", width=2, radius=8)
    # bar is centred at x 247 on screen: screen x -> bar x is x - 7
    for kind, sx in HUD_SLOTS.items():
        bx = sx - 7
        w = HUD_SLOT_W[kind]
        a.rect((bx - w / 2, 5, bx + w / 2, 23), fill="#ffffff", outline="#d8b890", width=1.2, radius=6)
        _icon(a, kind, bx - w / 2 - 9, 14)
    # The pause button (shown at half size, centred at screen x 250) is drawn under the bar:
    # leave a window in the bar for it, with a rim around the window.
    a.rect((243 - 18, 1, 243 + 18, 29), fill="#e9cfa4", outline="#a87448", width=1.5, radius=9)
    img = a.final()
    window = Image.new("L", img.size, 255)
    ImageDraw.Draw(window).rounded_rectangle([v * SCALE for v in (243 - 15, 2, 243 + 15, 28)],
                                            radius=7 * SCALE, fill=0)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), window))
    return img


def pause_button():
    a = Art(56, 48)
    a.rect((2, 4, 54, 47), fill="#8a4a2a", radius=14)
    a.gradient((2, 1, 54, 44), "#ffb36b", "#e8782a", radius=14)
    a.rect((2, 1, 54, 44), outline="#8a4a2a", width=3, radius=14)
    a.rect((18, 11, 25, 35), fill="#ffffff", radius=2)
    a.rect((31, 11, 38, 35), fill="#ffffff", radius=2)
    return a.final()


def badge(n):
    a = Art(30, 20)
    cols = {2: "#4ab84a", 3: "#2f8fe0", 4: "#a050e0", 5: "#e8402a"}
    a.rect((1, 1, 29, 19), fill=cols[n], outline="#ffffff", width=1.5, radius=7)
    a.text((15, 10.5), "x%d" % n, "rounded", 12, "#ffffff", stroke=1.2, stroke_fill=shade(cols[n], 0.6))
    return a.final()


def levelup_banner(style):
    w, h = 360, 110
    a = Art(w, h)
    a.rect((6, 14, w - 2, h - 2), fill=rgba("#000000", 70), radius=24)
    if style == "green":
        a.gradient((2, 8, w - 6, h - 8), "#8ee86a", "#2fa33a", radius=24)
        edge = "#1f6a20"
    else:
        stripes = Art(w, h)
        stripes.rect((2, 8, w - 6, h - 8), fill="#ffffff")
        for x in range(-120, w, 36):
            stripes.poly([(x, h - 8), (x + 18, h - 8), (x + 118, 8), (x + 100, 8)], fill="#ffa0c4")
        shape = Art(w, h)
        shape.rect((2, 8, w - 6, h - 8), fill="#ffffff", radius=24)
        stripes.clip(shape)
        a.img.alpha_composite(stripes.img)
        edge = "#9a1f5a"
    a.rect((2, 8, w - 6, h - 8), outline=edge, width=4, radius=24)
    a.text((w / 2 - 2, h / 2 + 1), "LEVEL UP!", "display", 52, "#ffffff", stroke=4, stroke_fill=edge)
    for x, y in ((26, 22), (w - 30, 26), (36, h - 24), (w - 40, h - 22)):
        a.poly(star_points(x, y, 10, 4), fill="#ffe14d", outline="#c08a00", width=1)
    return a.final()


def main():
    for name, fn in BACKGROUNDS.items():
        save(fn(), name)
    save(counter(), "ob_counter.png")
    save(tray_shelf("cupcake"), "zu_shelf_cupcake.png")
    save(shelf("cupcake"), "zu_shelf_top.png")
    save(tray_shelf("lemon"), "zu_shelf_lemon.png")
    save(shelf("lemon"), "zu_shelf_mid.png")
    save(shelf("donut"), "zu_shelf_bot.png")
    save(whip_bottle(), "whip_bottle.png")
    for name, (col, icon) in SYRUP_BOTTLES.items():
        save(syrup_bottle(col, icon), name)
    save(espresso_machine(1, "#d8443a", "#8a1f1f"), "machine_left.png")
    save(espresso_machine(2, "#2f9a9a", "#1a5a5a"), "machine_right.png")
    save(milk_can(), "milkcan.png")
    save(pitcher("green"), "pitcher_green.png")
    save(pitcher("red"), "pitcher_red.png")
    save(cups_stack(), "cups_stack.png")
    save(trash_can(), "ob_trash.png")
    save(bubble(), "zu_bubble.png")
    save(score_bar(), "ob_score.png")
    save(pause_button(), "button_pause.png")
    for n in (2, 3, 4, 5):
        save(badge(n), "bt_x%d.png" % n)
    save(levelup_banner("green"), "zu_levelup_green.png")
    save(levelup_banner("stripe"), "zu_levelup_stripe.png")


if __name__ == "__main__":
    main()
