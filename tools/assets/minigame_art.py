"""Pictures of the cupcake-catching mini-game: coffeegirl.png sheet, cupcakes,
the play-field background and the mini-game HUD pieces."""
import math

from PIL import Image

import food
from art import Art, rgba, shade, mix, save, scaled, star_points, rng, word_button
from tables import GIRL, GIRL_SIZE, check_disjoint

CAKES = {
    "cake_straw.png": dict(frosting="#ff8fb8", wrapper="#ffffff"),
    "cake_blue.png": dict(frosting="#7cc4ff", wrapper="#ffe680"),
    "cake_choco.png": dict(frosting="#7a4528", wrapper="#f4a3c0"),
}
CAKE_SIZE = 36
SPLAT_COLOURS = {"splat_straw": "#ff6fa3", "splat_blue": "#4aa8f0", "splat_choco": "#6b3a1f"}

SKIN = rgba("#f3c9a4")
HAIR = rgba("#5b3118")
OUT = rgba("#3b2418")
APRON = rgba("#3fa36b")
SHIRT = rgba("#fff4e0")
SKIRT = rgba("#e2574c")


def cake_images():
    out = {}
    for name, kw in CAKES.items():
        a = Art(CAKE_SIZE, CAKE_SIZE)
        cupcake_kw = dict(kw, topping="sprinkles" if name != "cake_choco.png" else "cherry")
        food.cupcake_shape(a, 1, 2, CAKE_SIZE - 2, CAKE_SIZE - 3, **cupcake_kw)
        out[name] = a.final()
        save(out[name], name)
    return out


# --- the girl -----------------------------------------------------------------
def _head(a, cx, cy, r, smile=True):
    # ponytail behind
    a.ellipse((cx + r * 0.6, cy - r * 0.6, cx + r * 1.6, cy + r * 0.9), fill=HAIR, outline=OUT, width=1.5)
    a.ellipse((cx - r, cy - r, cx + r, cy + r), fill=SKIN, outline=OUT, width=2)
    a.pieslice((cx - r * 1.04, cy - r * 1.08, cx + r * 1.04, cy + r * 0.55), 180, 360, fill=HAIR)
    a.ellipse((cx - r * 1.0, cy - r * 0.8, cx + r * 0.1, cy - r * 0.2), fill=HAIR)
    # headband
    a.arc((cx - r * 1.02, cy - r * 1.02, cx + r * 1.02, cy + r * 0.9), 195, 345, fill="#ff5d8f", width=4)
    # face looks a little to the left, towards the basket
    for ex in (cx - r * 0.5, cx + r * 0.15):
        a.ellipse((ex - 3.5, cy - 5, ex + 3.5, cy + 4), fill="#ffffff", outline=OUT, width=1.2)
        a.circle(ex - 1.2, cy, 2.4, fill=OUT)
    a.arc((cx - r * 0.55, cy + r * 0.2, cx + r * 0.15, cy + r * 0.6), 20, 160, fill=OUT, width=2)
    for ex in (cx - r * 0.6, cx + r * 0.3):
        a.ellipse((ex - 5, cy + r * 0.25, ex + 5, cy + r * 0.45), fill=rgba("#ff7b7b", 110))


def draw_girl_stand():
    w, h = 150, 220
    a = Art(w, h)
    cx = 98
    # legs and shoes
    for lx in (cx - 12, cx + 10):
        a.rect((lx - 5, 168, lx + 5, 210), fill=SKIN, outline=OUT, width=1.5, radius=3)
        a.ellipse((lx - 11, 204, lx + 8, 218), fill="#7a3b24", outline=OUT, width=1.5)
    # skirt
    a.poly([(cx - 24, 128), (cx + 24, 128), (cx + 36, 174), (cx - 36, 174)], fill=SKIRT, outline=OUT, width=2)
    # torso
    a.rect((cx - 22, 76, cx + 22, 136), fill=SHIRT, outline=OUT, width=2, radius=10)
    # apron with a cupcake badge
    a.poly([(cx - 15, 90), (cx + 15, 90), (cx + 22, 166), (cx - 22, 166)], fill=APRON, outline=OUT, width=1.5)
    a.line([(cx - 15, 90), (cx - 20, 80)], fill=APRON, width=3)
    a.line([(cx + 15, 90), (cx + 20, 80)], fill=APRON, width=3)
    food.cupcake_shape(a, cx - 9, 112, 18, 18, frosting="#ffd1e0", wrapper="#ffffff", topping="cherry")
    # arms reaching forward-left to hold the basket rim (basket centre is at x 13, y 129)
    for sy, hx, hy in ((84, 66, 114), (92, 58, 120)):
        a.line([(cx - 14, sy), (cx - 24, sy + 18), (hx, hy)], fill=SHIRT, width=11)
        a.line([(cx - 14, sy), (cx - 24, sy + 18), (hx, hy)], fill=OUT, width=1)
        a.line([(cx - 14, sy), (cx - 24, sy + 18), (hx, hy)], fill=SHIRT, width=9)
        a.circle(hx, hy, 6, fill=SKIN, outline=OUT, width=1.5)
    _head(a, cx, 44, 28)
    return a.final()


def draw_girl_sit():
    w, h = 160, 185
    a = Art(w, h)
    cx = 104
    # folded legs: knees forward (left), shoes peeking out behind
    a.ellipse((cx + 18, 168, cx + 46, 183), fill="#7a3b24", outline=OUT, width=1.5)
    a.ellipse((cx - 50, 146, cx + 40, 182), fill=SKIRT, outline=OUT, width=2)
    a.ellipse((cx - 56, 150, cx - 26, 172), fill=SKIN, outline=OUT, width=1.5)
    a.ellipse((cx - 40, 154, cx - 10, 176), fill=SKIN, outline=OUT, width=1.5)
    # torso
    a.rect((cx - 22, 72, cx + 22, 150), fill=SHIRT, outline=OUT, width=2, radius=10)
    a.poly([(cx - 15, 86), (cx + 15, 86), (cx + 20, 156), (cx - 20, 156)], fill=APRON, outline=OUT, width=1.5)
    food.cupcake_shape(a, cx - 9, 106, 18, 18, frosting="#ffd1e0", wrapper="#ffffff", topping="cherry")
    # arms down-left to the basket (centre x 18, y 134)
    for sy, hx, hy in ((80, 72, 116), (88, 64, 122)):
        a.line([(cx - 14, sy), (cx - 22, sy + 24), (hx, hy)], fill=OUT, width=11)
        a.line([(cx - 14, sy), (cx - 22, sy + 24), (hx, hy)], fill=SHIRT, width=9)
        a.circle(hx, hy, 6, fill=SKIN, outline=OUT, width=1.5)
    _head(a, cx, 42, 28)
    return a.final()


def draw_basket(w=121, h=46):
    a = Art(w, h)
    wick, dark = rgba("#d9a35a"), rgba("#9a6428")
    # gingham cloth peeking out
    a.poly([(10, 14), (30, 2), (60, 8), (92, 1), (112, 14)], fill="#ffffff", outline="#c04040", width=1.5)
    for x in range(16, 110, 10):
        a.line([(x, 12), (x + 4, 4)], fill="#e05050", width=2)
    body = [(4, 12), (117, 12), (104, 44), (17, 44)]
    a.poly(body, fill=wick, outline=dark, width=2)
    for y in (20, 28, 36):
        t = (y - 12) / 32
        a.line([(4 + 13 * t + 2, y), (117 - 13 * t - 2, y)], fill=dark, width=1.5)
    for i in range(1, 12):
        xt = 4 + i * 113 / 12
        xb = 17 + i * 87 / 12
        a.line([(xt, 13), (xb, 43)], fill=shade(wick, 0.85), width=1.2)
    a.rect((1, 8, 120, 16), fill=shade(wick, 1.1), outline=dark, width=2, radius=4)
    return a.final()


# --- belts ----------------------------------------------------------------------
def belt_geometry():
    """Belt surface line in belt-frame pixels.

    The top-left belt is drawn at (50, 255) turned 8 degrees clockwise; the
    cupcakes slide from (0, 340) to (155, 260). Map that path into the frame
    and lay the belt surface half a cupcake below it.
    """
    w, h = 248, 131
    cx, cy, rot = 50, 255, math.radians(8)

    def to_img(px, py):
        rx, ry = px - cx, py - cy
        lx = rx * math.cos(rot) - ry * math.sin(rot)
        ly = rx * math.sin(rot) + ry * math.cos(rot)
        return w / 2 + lx, h / 2 - ly

    s, e = to_img(0, 340), to_img(155, 260)
    dx, dy = e[0] - s[0], e[1] - s[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    nx, ny = -uy, ux  # normal pointing down in the picture
    off = 18
    start = (s[0] + nx * off, s[1] + ny * off)
    end = (e[0] + nx * off, e[1] + ny * off)
    return start, end, (ux, uy), (nx, ny)


def draw_belt(frame):
    w, h = 248, 131
    a = Art(w, h)
    (sx, sy), (ex, ey), (ux, uy), (nx, ny) = belt_geometry()
    # start the drawn belt where it enters the frame, end just past the tip point
    t0 = (4 - sy) / uy if sy < 4 else 0
    x0, y0 = sx + ux * t0, sy + uy * t0
    x1, y1 = ex + ux * 6, ey + uy * 6
    thick = 16
    # legs of the stand
    for t in (0.3, 0.8):
        lx, ly = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        a.rect((lx - 4, ly + thick, lx + 4, h - 2), fill="#8a8f99", outline="#4a4f59", width=1.5, radius=2)
        a.rect((lx - 9, h - 8, lx + 9, h - 1), fill="#6a6f79", radius=2)
    a.line([(x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3 + 50), (x0 + (x1 - x0) * 0.8, y0 + (y1 - y0) * 0.8 + 30)],
           fill="#8a8f99", width=4)
    # belt band
    band = [(x0, y0), (x1, y1), (x1 + nx * thick, y1 + ny * thick), (x0 + nx * thick, y0 + ny * thick)]
    a.poly(band, fill="#3d4250", outline="#1f222a", width=2)
    # moving cleats: shift a quarter of the period per frame (towards the low end)
    period = 22
    length = math.hypot(x1 - x0, y1 - y0)
    shift = (frame % 4) * period / 4
    d = shift - period
    while d < length:
        if 4 < d < length - 4:
            px, py = x0 + ux * d, y0 + uy * d
            a.line([(px + nx * 2, py + ny * 2), (px + nx * (thick - 2), py + ny * (thick - 2))], fill="#f2c230",
                   width=4, round_caps=False)
        d += period
    # top surface highlight
    a.line([(x0, y0 + 1), (x1, y1 + 1)], fill="#6a7080", width=2)
    # rollers with a spoke that turns
    for (rx, ry) in ((x0 + nx * thick / 2, y0 + ny * thick / 2), (x1 + nx * thick / 2, y1 + ny * thick / 2)):
        a.circle(rx, ry, thick / 2 + 1, fill="#b8bec9", outline="#4a4f59", width=1.5)
        ang = math.radians(frame * 45)
        a.line([(rx - math.cos(ang) * 5, ry - math.sin(ang) * 5), (rx + math.cos(ang) * 5, ry + math.sin(ang) * 5)],
               fill="#4a4f59", width=2)
    return a.final()


# --- catch sparkle and splats ------------------------------------------------------
def draw_catch(i, w, h):
    """Frame i (0..7) of the catch effect: a sparkle that grows and fades."""
    a = Art(w, h)
    cx, cy = w / 2, h / 2
    fade = 255 if i < 4 else int(255 * (1 - (i - 3) / 5))
    grow = 0.45 + 0.55 * min(1, i / 5)
    ring = rgba("#fff3a0", int(fade * 0.8))
    a.ellipse((cx - w * 0.45 * grow, cy - h * 0.42 * grow, cx + w * 0.45 * grow, cy + h * 0.42 * grow),
              outline=ring, width=3)
    star_cols = ["#ffd23a", "#ff7bb0", "#7cc4ff", "#ffffff"]
    n = 6
    for k in range(n):
        ang = math.radians(k * 360 / n + i * 12)
        rx, ry = w * 0.4 * grow, h * 0.36 * grow
        px, py = cx + rx * math.cos(ang), cy + ry * math.sin(ang)
        r = (5 + 2 * (k % 2)) * (1.1 - 0.08 * i) + 1
        a.poly(star_points(px, py, r, r * 0.45), fill=rgba(star_cols[k % 4], fade))
    r = min(w, h) * 0.28 * (1.2 - grow * 0.5)
    a.poly(star_points(cx, cy, r, r * 0.45, rot=-90 + i * 10), fill=rgba("#ffe66d", fade),
           outline=rgba("#e0a000", fade), width=1.5)
    if i < 3:
        a.text((cx, cy - 1), "+1", "rounded", 12, rgba("#c0206a", fade), stroke=2, stroke_fill=rgba("#ffffff", fade))
    return a.final()


def draw_splat(name, w, h, seed):
    a = Art(w, h)
    col = rgba(SPLAT_COLOURS[name])
    r = rng(seed)
    cx, cy = w / 2, h * 0.58
    pts = []
    for k in range(14):
        ang = 2 * math.pi * k / 14
        rad = (0.32 if k % 2 else 0.44) * min(w, h) * (0.85 + 0.3 * r.random())
        pts.append((cx + rad * math.cos(ang) * w / min(w, h), cy + rad * math.sin(ang) * 0.8))
    a.poly(pts, fill=col, outline=shade(col, 0.65), width=1.5)
    for k in range(6):
        ang = r.random() * 2 * math.pi
        d = 0.45 * min(w, h) + r.random() * 4
        px = cx + math.cos(ang) * d * w / min(w, h) * 0.95
        py = cy + math.sin(ang) * d * 0.7
        a.circle(min(max(px, 5), w - 5), min(max(py, 5), h - 5), 2 + r.random() * 2.5, fill=col)
    a.ellipse((cx - w * 0.2, cy - h * 0.18, cx + w * 0.05, cy - h * 0.02), fill=rgba(shade(col, 1.5), 170))
    # a crumpled paper wrapper
    wcol = rgba({"splat_straw": "#ffffff", "splat_blue": "#ffe680", "splat_choco": "#f4a3c0"}[name])
    a.poly([(cx + 2, cy + 4), (cx + 16, cy + 1), (cx + 13, cy + 14), (cx + 4, cy + 15)], fill=wcol,
           outline=shade(wcol, 0.6), width=1)
    for x in (6, 9, 12):
        a.line([(cx + x, cy + 3), (cx + x - 1, cy + 14)], fill=shade(wcol, 0.75), width=1)
    return a.final()


def girl_sheet():
    check_disjoint(GIRL.items(), GIRL_SIZE, "coffeegirl")
    sheet = Image.new("RGBA", scaled(GIRL_SIZE), (0, 0, 0, 0))
    pieces = {
        "stand": draw_girl_stand(),
        "sit": draw_girl_sit(),
        "basket": draw_basket(),
    }
    for i in range(4):
        pieces["belt%d" % (i + 1)] = draw_belt(i)
    for i in range(8):
        r = GIRL["catch%d" % (i + 1)]
        pieces["catch%d" % (i + 1)] = draw_catch(i, r[2], r[3])
    for k, name in enumerate(SPLAT_COLOURS):
        r = GIRL[name]
        pieces[name] = draw_splat(name, r[2], r[3], 40 + k)
    for name, rect in GIRL.items():
        img = pieces[name]
        assert img.size == scaled(rect[2:]), name
        sheet.alpha_composite(img, scaled(rect[:2]))
    save(sheet, "coffeegirl.png")
    return pieces


# --- background and HUD pieces ---------------------------------------------------
def cakecatch_bg():
    a = Art(480, 320)
    # warm bakery wall with tiles
    a.gradient((0, 0, 480, 320), "#ffe9c7", "#f7c98f")
    for y in range(40, 250, 24):
        a.line([(0, y), (480, y)], fill=rgba("#e8b77a", 120), width=1)
        off = 12 if (y // 24) % 2 else 0
        for x in range(off, 480, 24):
            a.line([(x, y), (x, y + 24)], fill=rgba("#e8b77a", 90), width=1)
    # HUD strip at the top (black captions sit on it)
    a.rect((0, 0, 480, 26), fill="#fff8ec")
    a.line([(0, 26), (480, 26)], fill="#e0a860", width=2)
    for x in range(0, 480, 16):
        a.pieslice((x, 18, x + 16, 34), 0, 180, fill="#f28ab2" if (x // 16) % 2 else "#ffffff")
    # window with a sunny sky in the middle, high up
    a.rect((190, 46, 290, 120), fill="#9ad8ff", outline="#8a5a32", width=5, radius=6)
    a.ellipse((200, 92, 250, 112), fill="#ffffff")
    a.ellipse((232, 84, 276, 108), fill="#ffffff")
    a.circle(268, 62, 9, fill="#fff07a")
    a.line([(240, 48), (240, 118)], fill="#8a5a32", width=4)
    a.line([(192, 83), (288, 83)], fill="#8a5a32", width=4)
    # upper deck where the girl stands (screen y ~90 -> image y ~230)
    a.rect((140, 226, 340, 238), fill="#b8793e", outline="#6b4220", width=2, radius=3)
    for x in (156, 324):
        a.rect((x - 5, 238, x + 5, 312), fill="#9a6330", outline="#6b4220", width=1.5)
    # floor
    a.rect((0, 300, 480, 320), fill="#c98a4e")
    for x in range(0, 480, 40):
        a.line([(x, 300), (x - 10, 320)], fill="#a86a34", width=2)
    a.line([(0, 300), (480, 300)], fill="#8a5428", width=2)
    # shelves with jars on the side walls between the belts
    for x0 in (12, 380):
        a.rect((x0, 150, x0 + 88, 156), fill="#b8793e", outline="#6b4220", width=1.5)
        for k, col in enumerate(("#ff8fb8", "#7cc4ff", "#ffd23a")):
            jx = x0 + 14 + k * 28
            a.rect((jx - 9, 128, jx + 9, 150), fill=rgba("#ffffff", 170), outline="#8a8a9a", width=1.2, radius=3)
            a.rect((jx - 7, 136, jx + 7, 149), fill=col, radius=2)
            a.rect((jx - 10, 124, jx + 10, 129), fill="#c04040", radius=2)
    return a.final()


def numbers():
    # The digits fill their 20-pixel cells, so a number reads as one ("10", not "1 0"); the
    # narrow "1" stands on a foot. Outlines first, then the fills, so the foot and the stem of
    # the "1" share one outline.
    a = Art(200, 22)
    edge, stroke = "#7a2a4a", 2.0
    for fill, grow in ((edge, stroke), ("#ffffff", 0)):
        for d in range(10):
            x = d * 20 + 10
            a.text((x, 12), str(d), "rounded", 24, fill, stroke=grow, stroke_fill=fill if grow else None)
            if d == 1:
                a.rect((x - 5.5 - grow, 16.2 - grow, x + 6 + grow, 19.2 + grow), fill=fill, radius=1.5 + grow)
    return a.final()


def box():
    # Shown at 1.25x as the four tap zones; narrow enough that the bottom-right zone (centre
    # (375, 110)) ends left of the pause button at (460, 60), which would otherwise never get a tap.
    a = Art(96, 110)
    a.rect((1, 1, 95, 109), fill=rgba("#ffffff", 60), outline=rgba("#ffffff", 140), width=2, radius=10)
    return a.final()


def pause_egg_button():
    a = Art(50, 50)
    a.circle(25, 26, 22, fill="#c0306a")
    a.circle(25, 24, 22, fill="#ff6fa3", outline="#ffffff", width=3)
    a.ellipse((12, 8, 30, 18), fill=rgba("#ffffff", 90))
    a.rect((17, 14, 22, 34), fill="#ffffff", radius=2)
    a.rect((28, 14, 33, 34), fill="#ffffff", radius=2)
    return a.final()


def pause_panel():
    a = Art(260, 200)
    a.rect((4, 6, 256, 198), fill=rgba("#000000", 70), radius=22)
    a.rect((2, 2, 254, 194), fill="#fff2dc", outline="#8a4a2a", width=4, radius=22)
    a.rect((10, 10, 246, 186), outline="#f2a0b8", width=2, radius=16)
    a.text((128, 32), "Paused", "display", 28, "#8a3a5a")
    for x in (40, 216):
        food.cupcake_shape(a, x - 12, 18, 24, 24, frosting="#ff8fb8", wrapper="#ffffff", topping="cherry")
    return a.final()


def main():
    cake_images()
    girl_sheet()
    save(cakecatch_bg(), "cakecatch_bg.png")
    save(numbers(), "numbers.png")
    save(box(), "box.png")
    save(pause_egg_button(), "button_pause_egg.png")
    save(pause_panel(), "pause_bg.png")
    save(word_button(160, 45, "Resume", "#7ee08a", "#2fa34a", "#1f6a30"), "button_resume.png")
    save(word_button(160, 45, "Quit", "#ff8a8a", "#d83a3a", "#8a1f1f"), "button_quit.png")


if __name__ == "__main__":
    main()
