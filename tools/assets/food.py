"""Cups, drinks, toppings and pastries.

The order on the counter is drawn as separate sprites stacked at fixed
offsets: the cup (on top) over the drink, the milk foam, then cream and syrup
above the rim. All pieces are therefore designed in one shared "cup space":
the 90 x 119 cup picture, origin at its top-left corner. Each piece's sheet
rectangle sits at a known offset in that space (see OFFSETS), so the pieces
line up when the game stacks them.
"""
import math

from art import Art, rgba, shade, mix

# Top-left corner of each piece expressed in cup space. Derived from where the
# game puts the sprites: cup centre (250,105); coffee centre 10 points lower;
# tea and milk on the cup centre; cream and syrup 58 points higher.
OFFSETS = {
    "cup": (0, 0),
    "coffee": (2, 4),      # 86 x 131
    "tea": (2, 2),         # 86 x 115
    "milk": (2, 2),        # 86 x 115
    "cream": (2, -24.5),   # 86 x 52
    "syrup": (10, -21),    # 70 x 45
}

RIM_TOP, RIM_BOT = 5, 14
BODY_BOT = 114
SLEEVE = (56, 84)
INK = rgba("#4a3326")


def cup_x(y):
    """Left and right wall of the cup body at height y (cup space)."""
    t = (y - RIM_BOT) / (BODY_BOT - RIM_BOT)
    left = 8 + 9 * t
    return left, 90 - left


def body_poly(inset=0.0, y0=RIM_BOT, y1=BODY_BOT):
    l0, r0 = cup_x(y0)
    l1, r1 = cup_x(y1)
    return [(l0 + inset, y0), (r0 - inset, y0), (r1 - inset, y1 - inset), (l1 + inset, y1 - inset)]


class CupSpace:
    """Draw in cup coordinates on an Art whose top-left is at `offset`."""

    def __init__(self, art, offset):
        self.a = art
        self.ox, self.oy = offset

    def p(self, pts):
        return [(x - self.ox, y - self.oy) for x, y in pts]

    def box(self, b):
        return (b[0] - self.ox, b[1] - self.oy, b[2] - self.ox, b[3] - self.oy)


def draw_cup():
    a = Art(90, 119)
    c = CupSpace(a, OFFSETS["cup"])
    # faint paper tint so an empty cup still reads as a cup; drinks show through
    a.poly(c.p(body_poly(1)), fill=rgba("#ffffff", 70))
    # sleeve
    y0, y1 = SLEEVE
    l0, r0 = cup_x(y0)
    l1, r1 = cup_x(y1)
    a.poly(c.p([(l0 - 1, y0), (r0 + 1, y0), (r1 + 1, y1), (l1 - 1, y1)]), fill="#c8945a", outline=INK, width=2)
    a.line(c.p([(l0 + 2, y0 + 6), (r0 - 2, y0 + 6)]), fill="#a87440", width=2)
    a.line(c.p([(l1 + 2, y1 - 6), (r1 - 2, y1 - 6)]), fill="#a87440", width=2)
    a.circle(45 - c.ox, 70 - c.oy, 7, fill="#f4e2c4", outline="#a87440", width=1.5)
    a.poly(c.p([(45, 65), (49, 70), (45, 75), (41, 70)]), fill="#6b3d1e")
    # walls and bottom
    poly = body_poly()
    a.line(c.p([poly[0], poly[3], poly[2], poly[1]]), fill=INK, width=3)
    # rim
    a.rect(c.box((2, RIM_TOP, 88, RIM_BOT + 1)), fill="#fbfbf8", outline=INK, width=2.5, radius=4)
    a.line(c.p([(8, RIM_TOP + 3), (60, RIM_TOP + 3)]), fill=rgba("#ffffff"), width=1.5)
    return a.final()


def _liquid(a, c, colour, top=18):
    pts = body_poly(1.5, top, BODY_BOT)
    a.poly(c.p(pts), fill=colour)
    # darker towards the bottom for some depth
    lo = body_poly(1.5, BODY_BOT - 22, BODY_BOT)
    a.poly(c.p(lo), fill=rgba(shade(colour, 0.8), 160))
    # surface highlight
    l, r = cup_x(top)
    a.ellipse(c.box((l + 3, top - 3, r - 3, top + 5)), fill=shade(colour, 1.35))
    # glint down the left wall
    a.line(c.p([(l + 7, top + 10), (cup_x(50)[0] + 6, 50)]), fill=rgba("#ffffff", 110), width=3)


def _badge(a, c, cy, label, ring):
    a.circle(45 - c.ox, cy - c.oy, 12, fill="#fffaf0", outline=ring, width=3)
    a.text((45 - c.ox, cy - c.oy + 1), label, "display", 19, "#3a2010")


def draw_coffee(shots):
    a = Art(86, 131)
    c = CupSpace(a, OFFSETS["coffee"])
    colour = rgba("#c48a52") if shots == 1 else rgba("#55301a")
    _liquid(a, c, colour)
    _badge(a, c, 99, str(shots), "#7a4a24" if shots == 1 else "#2a160a")
    # coffee beans next to the badge: one or two
    for i in range(shots):
        bx = 45 - 21 - c.ox if i == 0 else 45 + 21 - c.ox
        by = 99 - c.oy
        a.ellipse((bx - 4, by - 6, bx + 4, by + 6), fill="#3b1f0e")
        a.line([(bx, by - 4), (bx + 1, by + 4)], fill="#8a5a32", width=1.2)
    return a.final()


def _leaf(a, cx, cy, col):
    a.ellipse((cx - 11, cy - 6, cx + 11, cy + 6), fill=col, outline=shade(col, 0.6), width=1.5)
    a.line([(cx - 10, cy), (cx + 10, cy)], fill=shade(col, 0.6), width=1.2)


def draw_tea(kind):
    a = Art(86, 115)
    c = CupSpace(a, OFFSETS["tea"])
    if kind == "green":
        colour = rgba("#86b948")
    else:
        colour = rgba("#b8322e")
    _liquid(a, c, colour)
    a.circle(45 - c.ox, 99 - c.oy, 12, fill="#fffaf0", outline=shade(colour, 0.6), width=3)
    if kind == "green":
        _leaf(a, 45 - c.ox, 99 - c.oy, rgba("#4f8a2a"))
    else:
        # a small hibiscus-like flower
        cx, cy = 45 - c.ox, 99 - c.oy
        for k in range(5):
            ang = math.radians(k * 72 - 90)
            a.circle(cx + 5 * math.cos(ang), cy + 5 * math.sin(ang), 4, fill="#d8343a")
        a.circle(cx, cy, 2.5, fill="#ffd54a")
    # tea-bag string and tag hanging over the left of the rim
    l, _ = cup_x(20)
    a.line(c.p([(30, 16), (l + 6, 34)]), fill="#e8e0d0", width=1.5)
    a.rect(c.box((l + 1, 34, l + 13, 46)), fill="#fff6d8", outline="#8a7a5a", width=1)
    return a.final()


def draw_milk():
    a = Art(86, 115)
    c = CupSpace(a, OFFSETS["milk"])
    top = 12
    l0, r0 = cup_x(RIM_BOT)
    l1, r1 = cup_x(44)
    foam = [(l0 + 1, RIM_BOT)]
    # bumpy foam head rising above the rim
    for i in range(9):
        x = l0 + 2 + i * (r0 - l0 - 4) / 8
        foam.append((x, top - (4 if i % 2 else 1)))
    foam += [(r0 - 1, RIM_BOT), (r1 - 1.5, 44), (l1 + 1.5, 44)]
    a.poly(c.p(foam), fill="#fffdf6", outline="#d9cbb4", width=1.5)
    # wavy lower edge of the foam and a swirl
    wave = [(l1 + 2 + i * (r1 - l1 - 4) / 10, 44 + (2 if i % 2 else -2)) for i in range(11)]
    a.line(c.p(wave), fill="#e8dcc6", width=3)
    a.arc(c.box((30, 18, 60, 40)), 200, 520, fill="#c9a883", width=3)
    a.arc(c.box((38, 23, 52, 35)), 20, 300, fill="#c9a883", width=2.5)
    return a.final()


def cream_shape(a, ox, oy, scale=1.0):
    """Whipped-cream dollop; (ox, oy) is its top-left, base 78 x 42 at scale 1."""
    def P(x, y):
        return (ox + x * scale, oy + y * scale)
    edge = "#b9c3d0"
    a.ellipse((*P(2, 25), *P(80, 42)), fill="#ffffff", outline=edge, width=1.5)
    a.ellipse((*P(8, 14), *P(74, 34)), fill="#ffffff", outline=edge, width=1.5)
    a.ellipse((*P(18, 5), *P(62, 24)), fill="#ffffff", outline=edge, width=1.5)
    a.poly([P(30, 10), P(41, -2), P(50, 10)], fill="#ffffff", outline=edge, width=1.5)
    a.ellipse((*P(31, 6), *P(51, 16)), fill="#ffffff")
    a.arc((*P(12, 20), *P(70, 38)), 200, 340, fill="#dde3ea", width=2 * scale)
    a.arc((*P(22, 10), *P(58, 26)), 200, 340, fill="#dde3ea", width=2 * scale)


def draw_cream():
    a = Art(86, 52)
    cream_shape(a, 4, 6)
    return a.final()


SYRUPS = {"caramel": "#d4872a", "chocolate": "#4a2410", "strawberry": "#e0405e"}


def draw_syrup(kind):
    col = rgba(SYRUPS[kind])
    a = Art(70, 45)
    # zigzag drizzle over the cream (cream sits 8 px left, 3.5 px up in this box)
    zig = [(6, 30), (16, 12), (26, 31), (36, 9), (46, 31), (56, 12), (64, 29)]
    a.line(zig, fill=shade(col, 0.6), width=7)
    a.line(zig, fill=col, width=5)
    a.line([(p[0] - 1, p[1] - 1) for p in zig], fill=rgba(shade(col, 1.5), 170), width=1.5)
    for x, y, ln in ((16, 33, 8), (36, 35, 9), (56, 33, 7)):
        a.line([(x, y - 4), (x, y + ln)], fill=col, width=4)
        a.circle(x, y + ln, 3, fill=col)
    a.circle(35, 7, 4, fill=col)
    return a.final()


def draw_donut(w=119, h=69, icing="#f27eb0"):
    a = Art(w, h)
    sx, sy = w / 119, h / 69
    def B(x0, y0, x1, y1):
        return (x0 * sx, y0 * sy, x1 * sx, y1 * sy)
    a.ellipse(B(4, 10, 115, 66), fill="#c98a46", outline="#7a4a1e", width=2)
    a.ellipse(B(8, 5, 111, 56), fill=icing, outline=shade(icing, 0.7), width=2)
    # drips
    for x in (22, 46, 78, 98):
        a.ellipse(B(x - 5, 44, x + 5, 56), fill=icing)
    a.ellipse(B(43, 22, 76, 38), fill="#a8672e", outline=shade(icing, 0.6), width=2)
    a.ellipse(B(47, 26, 72, 37), fill="#7a4a1e")
    cols = ["#ffffff", "#ffe14d", "#5bc0eb", "#7bd389", "#ff9f1c"]
    pts = [(20, 20), (30, 14), (40, 44), (58, 12), (84, 16), (95, 28), (88, 42), (62, 46), (26, 36), (100, 20),
           (72, 10), (16, 30)]
    for i, (x, y) in enumerate(pts):
        ang = (i * 47) % 180
        dx, dy = 4 * math.cos(math.radians(ang)) * sx, 4 * math.sin(math.radians(ang)) * sy
        a.line([(x * sx - dx, y * sy - dy), (x * sx + dx, y * sy + dy)], fill=cols[i % 5], width=max(1.5, 3 * sx))
    return a.final()


def cupcake_shape(a, x, y, w, h, frosting="#f7a8c8", wrapper="#6fc3df", topping="cherry"):
    """Cupcake filling the box (x, y, w, h)."""
    def P(px, py):
        return (x + px * w, y + py * h)
    wcol = rgba(wrapper)
    a.poly([P(0.15, 0.52), P(0.85, 0.52), P(0.75, 0.98), P(0.25, 0.98)], fill=wcol, outline=shade(wcol, 0.6),
           width=max(1, w / 50))
    for i in range(1, 6):
        t = i / 6
        a.line([P(0.15 + 0.7 * t, 0.54), P(0.25 + 0.5 * t, 0.96)], fill=shade(wcol, 0.8), width=max(1, w / 60))
    f = rgba(frosting)
    edge = shade(f, 0.72)
    lw = max(1, w / 55)
    a.ellipse((*P(0.06, 0.36), *P(0.94, 0.62)), fill=f, outline=edge, width=lw)
    a.ellipse((*P(0.14, 0.2), *P(0.86, 0.48)), fill=f, outline=edge, width=lw)
    a.ellipse((*P(0.26, 0.07), *P(0.74, 0.32)), fill=f, outline=edge, width=lw)
    a.arc((*P(0.2, 0.3), *P(0.8, 0.55)), 200, 340, fill=shade(f, 1.4), width=max(1, w / 40))
    if topping == "cherry":
        a.circle(x + 0.52 * w, y + 0.08 * h, 0.09 * w, fill="#d7263d", outline="#8a1020", width=lw)
        a.line([P(0.55, 0.02), P(0.62, -0.06 if h > 60 else 0.0)], fill="#4d7a2a", width=max(1, w / 60))
        a.circle(x + 0.49 * w, y + 0.055 * h, 0.025 * w, fill="#ffffff")
    elif topping == "sprinkles":
        cols = ["#ffffff", "#ffe14d", "#ff5d8f", "#7bd389"]
        for i, (px, py) in enumerate([(0.3, 0.4), (0.45, 0.3), (0.62, 0.42), (0.5, 0.18), (0.72, 0.5),
                                      (0.35, 0.52), (0.56, 0.55)]):
            a.line([P(px - 0.03, py), P(px + 0.03, py + 0.02)], fill=cols[i % 4], width=max(1, w / 30))


def draw_cupcake(w=119, h=102):
    a = Art(w, h)
    cupcake_shape(a, 6, 8, w - 12, h - 10, frosting="#f9b4cf", wrapper="#8ed1e6")
    return a.final()


def draw_lemon_cake(w=119, h=60):
    a = Art(w, h)
    sx, sy = w / 119, h / 60
    def P(x, y):
        return (x * sx, y * sy)
    crumb, crust = rgba("#f6d860"), rgba("#c98a2e")
    # a slice of loaf cake: front face and top in perspective
    a.poly([P(6, 24), P(96, 24), P(96, 56), P(6, 56)], fill=crumb, outline=crust, width=2)
    a.poly([P(96, 24), P(114, 14), P(114, 46), P(96, 56)], fill=shade(crust, 1.1), outline=shade(crust, 0.7),
           width=2)
    a.poly([P(6, 24), P(24, 12), P(114, 12), P(96, 24)], fill="#fffbe8", outline="#d8cfae", width=1.5)
    # icing drips on the front
    for x, d in ((14, 8), (30, 12), (50, 7), (68, 13), (86, 9)):
        a.rect((*P(x - 4, 23), *P(x + 4, 24 + d)), fill="#fffbe8", radius=3 * sx)
    # crumb holes
    for x, y in ((20, 42), (40, 48), (62, 40), (80, 47), (30, 34), (72, 33)):
        a.circle(x * sx, y * sy, 1.6 * sx, fill=shade(crumb, 0.8))
    # lemon slice on top
    a.ellipse((*P(48, 2), *P(78, 20)), fill="#ffe23a", outline="#c9a400", width=1.5)
    a.ellipse((*P(51, 4), *P(75, 18)), fill="#fff59a")
    for k in range(6):
        ang = math.radians(k * 60)
        a.line([P(63, 11), (63 * sx + 11 * sx * math.cos(ang), 11 * sy + 6 * sy * math.sin(ang))],
               fill="#e8c800", width=1.2)
    return a.final()
