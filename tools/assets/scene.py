"""Composes finished pictures the way the game shows them.

Positions are game points: 480 x 320 screen, origin bottom-left, a position is
the picture's centre unless anchor="bl". Used for the instructions pictures
(which show a miniature of the real screens) and for the docs previews.
"""
import os

from PIL import Image

from art import IMAGES, SCALE, font, scaled
from tables import COFFEE, CHARACTERS, GIRL, SMOKE

_cache = {}


def image(name):
    if name not in _cache:
        _cache[name] = Image.open(os.path.join(IMAGES, name)).convert("RGBA")
    return _cache[name]


def cut(sheet, rect):
    x, y, w, h = scaled(rect)
    return image(sheet).crop((x, y, x + w, y + h))


class Screen:
    def __init__(self, w=480, h=320, bg=(0, 0, 0, 255)):
        self.img = Image.new("RGBA", (w * SCALE, h * SCALE), bg)
        self.h = h

    def put(self, pic, x, y, sx=1.0, sy=None, anchor="c", flip=False, rot=0.0, opacity=1.0):
        if isinstance(pic, str):
            pic = image(pic)
        sy = sx if sy is None else sy
        if flip:
            pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
        w, h = max(1, round(pic.width * sx)), max(1, round(pic.height * sy))
        if (w, h) != pic.size:
            pic = pic.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")
        if rot:
            # the game turns positive angles clockwise; PIL turns counter-clockwise
            pic = pic.rotate(-rot, expand=True, resample=Image.BICUBIC)
        if opacity < 1:
            a = pic.getchannel("A").point(lambda v: int(v * opacity))
            pic.putalpha(a)
        # positions in points, pictures in output pixels
        if anchor == "bl":
            left, top = x * SCALE, (self.h - y) * SCALE - h
        else:
            left, top = x * SCALE - pic.width / 2, (self.h - y) * SCALE - pic.height / 2
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(pic, (int(round(left)), int(round(top))))
        self.img.alpha_composite(layer)

    def label(self, s, x, y, role, size, colour=(0, 0, 0, 255), stroke=0, stroke_fill=None):
        from PIL import ImageDraw
        d = ImageDraw.Draw(self.img)
        d.text((x * SCALE, (self.h - y) * SCALE), s, font=font(role, size * SCALE), fill=colour, anchor="mm",
               stroke_width=stroke * SCALE,
               stroke_fill=stroke_fill)


STATIONS = [  # image, on-screen centre, scale
    ("zu_shelf_top.png", (60, 190), 1), ("zu_shelf_mid.png", (60, 129), 1), ("zu_shelf_bot.png", (60, 74), 1),
    ("whip_bottle.png", (460, 83), 1),
    ("bottle_chocolate.png", (150, 178), 0.75), ("bottle_berry.png", (205, 178), 0.75),
    ("bottle_caramel.png", (260, 178), 0.75),
    ("machine_left.png", (330, 148.5), 1), ("machine_right.png", (400, 148), 1),
    ("milkcan.png", (310, 85), 0.75), ("pitcher_green.png", (360, 85), 0.75), ("pitcher_red.png", (410, 85), 0.75),
    ("cups_stack.png", (460, 133), 1), ("ob_trash.png", (50, 30), 1),
]
EARLY_STATIONS = [("zu_shelf_cupcake.png", (60, 138), 1)]
MID_STATIONS = [("zu_shelf_top.png", (60, 190), 1), ("zu_shelf_lemon.png", (60, 100), 1)]

BUBBLE_X = [55, 210, 368]
PLACE_X = [130, 285, 440]


def order_in_bubble(s, place, drink="coffee1", milk=False, cream=False, syrup=None, pastry=None, dx=0, dy=0):
    """The bubble of a place with its order; dx, dy shift the whole group."""
    s = _Shifted(s, dx, dy)
    X = [70, 225, 383][place]
    s.put("zu_bubble.png", BUBBLE_X[place], 256, 1, 0.75)
    if pastry:
        s.put(cut("Coffee.png", COFFEE[pastry]), X - 43, 246, 0.35)
    dy = 252 if drink.startswith("coffee") else 256
    s.put(cut("Coffee.png", COFFEE[drink]), X, dy, 0.4)
    if milk:
        s.put(cut("Coffee.png", COFFEE["milk"]), X, 256, 0.4)
    s.put(cut("Coffee.png", COFFEE["cup"]), X, 256, 0.4)
    if cream:
        s.put(cut("Coffee.png", COFFEE["cream"]), X, 277.5, 0.4)
    if syrup:
        s.put(cut("Coffee.png", COFFEE[syrup]), X, 277.5, 0.4)


class _Shifted:
    def __init__(self, screen, dx, dy):
        self.s, self.dx, self.dy = screen, dx, dy

    def put(self, pic, x, y, *args, **kw):
        self.s.put(pic, x + self.dx, y + self.dy, *args, **kw)


def order_on_counter(s, x=250, y=105, drink="coffee1", milk=False, cream=False, syrup=None, pastry=None):
    if pastry:
        s.put(cut("Coffee.png", COFFEE[pastry]), x - 75, y - 20)
    if drink:
        s.put(cut("Coffee.png", COFFEE[drink]), x, y - 10 if drink.startswith("coffee") else y)
    if milk:
        s.put(cut("Coffee.png", COFFEE["milk"]), x, y)
    s.put(cut("Coffee.png", COFFEE["cup"]), x, y)
    if cream:
        s.put(cut("Coffee.png", COFFEE["cream"]), x, y + 58)
    if syrup:
        s.put(cut("Coffee.png", COFFEE[syrup]), x, y + 58)


def customer(s, place, look, mood, x=None, y=245):
    s.put(cut("Characters.png", CHARACTERS[look][mood]), PLACE_X[place] if x is None else x, y)


def shop(background="zu_bg_shop1.png", stations=STATIONS, customers=((0, 5, 2), (1, 9, 0), (2, 2, 1)),
         orders=None, counter_order=None, hud=True, smoke=(2,)):
    s = Screen()
    s.put(background, 240, 250)
    for place, look, mood in customers:
        customer(s, place, look, mood)
    s.put("ob_counter.png", 0, 0, 1, 1.08, anchor="bl")
    for name, (x, y), sc in stations:
        s.put(name, x, y, sc)
    for place in (orders or {}):
        order_in_bubble(s, place, **orders[place])
    for place in smoke:
        s.put(cut("Smoke.png", SMOKE[0]), [130, 285, 440][place], 265)
    if counter_order:
        order_on_counter(s, **counter_order)
    if hud:
        s.put("ob_score.png", 247, 305)
        s.put("button_pause.png", 250, 305, 0.5)
        for text, x in (("12", 388), ("350", 58), ("141.5", 455), ("120", 145), ("3x", 335)):
            s.label(text, x, 305, "marker", 12)
    return s


def field(girl_pos=1, cakes=(), splat=None, catch=None):
    s = Screen()
    s.put("cakecatch_bg.png", 0, 0, anchor="bl")
    belt = cut("coffeegirl.png", GIRL["belt1"])
    s.put(belt, 50, 255, rot=8)
    s.put(belt, 430, 255, rot=-8, flip=True)
    s.put(belt, 50, 135, rot=8)
    s.put(belt, 430, 135, rot=-8, flip=True)
    flip = girl_pos in (2, 4)
    stand = girl_pos in (1, 2)
    gx, gy = (240, 200) if stand else (240, 100)
    bx, by = {1: (178, 181), 2: (303, 181), 3: (178, 58), 4: (303, 58)}[girl_pos]
    s.put(cut("coffeegirl.png", GIRL["stand" if stand else "sit"]), gx, gy, flip=flip)
    s.put(cut("coffeegirl.png", GIRL["basket"]), bx, by, flip=flip)
    if splat:
        name, x, y = splat
        s.put(cut("coffeegirl.png", GIRL[name]), x, y)
    if catch:
        k, x, y = catch
        s.put(cut("coffeegirl.png", GIRL["catch%d" % k]), x, y)
    for img, x, y, rot in cakes:
        s.put(img, x, y, rot=rot)
    return s
