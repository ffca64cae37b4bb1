"""Customers of the shop: ten looks, four moods each.

Moods: 0 served (big smile), 1 angry (red face, frown), 2 calm (waiting),
3 impatient (worried brows, sweat drop). Only the head and upper body show
above the counter. The unmirrored picture turns slightly to the left, towards
the order bubble.
"""
import math

from art import Art, rgba, shade, mix

SKIN = {
    "light": "#f6d2b5", "tan": "#e8b48a", "medium": "#c98e64", "brown": "#9c6441", "deep": "#6e432a",
    "pale": "#f8e0cf",
}

LOOKS = {
    1: dict(skin="light", hair="short", hair_col="#6b3f1f", top="#3f7fd1", collar=True),
    2: dict(skin="tan", hair="pigtails", hair_col="#d9541e", top="#f07ab0", bow="#ffe14d"),
    3: dict(skin="deep", hair="cap", hair_col="#1d1410", top="#47b35b", cap="#e0352b"),
    4: dict(skin="pale", hair="bun", hair_col="#b9b9c4", top="#8a5cc7", glasses=True),
    5: dict(skin="medium", hair="long", hair_col="#f2cf5b", top="#d8333f", earrings=True),
    6: dict(skin="brown", hair="bald", hair_col="#2a1b12", top="#f29a2e", glasses=True, moustache=True),
    7: dict(skin="deep", hair="afro", hair_col="#20140e", top="#f7d040"),
    8: dict(skin="tan", hair="beanie", hair_col="#6b4a2a", top="#6f7d3a", beanie="#2fa7a0", beard=True),
    9: dict(skin="tan", hair="quiff", hair_col="#141018", top="#2c2c34", shades=True),
    10: dict(skin="light", hair="bob", hair_col="#8e4fd6", top="#2bb3a8", headphones="#e83f6f"),
}

OUT = rgba("#3b2418")


def draw_customer(w, h, look, mood, base_w):
    L = LOOKS[look]
    a = Art(w, h)
    cx = w / 2
    bw = base_w
    rh = 0.3 * bw                       # head radius
    hy = h - 0.36 * h - rh * 0.55       # head centre
    skin = rgba(SKIN[L["skin"]])
    if mood == 1:
        skin = mix(skin, "#e8483a", 0.45)
    top = rgba(L["top"])
    hair = rgba(L["hair_col"])

    # --- hair behind the head
    style = L["hair"]
    if style == "long":
        a.rect((cx - rh * 1.15, hy - rh * 0.6, cx + rh * 1.15, hy + rh * 1.6), fill=hair, outline=OUT, width=1.5,
               radius=rh * 0.6)
    if style == "afro":
        for dx, dy, r in ((-0.9, -0.5, 0.75), (0.9, -0.5, 0.75), (0, -1.0, 0.85), (-1.05, 0.25, 0.6),
                          (1.05, 0.25, 0.6), (-0.5, -0.95, 0.7), (0.5, -0.95, 0.7)):
            a.circle(cx + dx * rh, hy + dy * rh, r * rh, fill=hair, outline=OUT, width=1.5)
        for dx, dy, r in ((-0.9, -0.5, 0.73), (0.9, -0.5, 0.73), (0, -1.0, 0.83), (-1.05, 0.25, 0.58),
                          (1.05, 0.25, 0.58), (-0.5, -0.95, 0.68), (0.5, -0.95, 0.68)):
            a.circle(cx + dx * rh, hy + dy * rh, r * rh, fill=hair)
    if style == "pigtails":
        for s in (-1, 1):
            a.ellipse((cx + s * rh * 1.05 - rh * 0.45, hy - rh * 0.1, cx + s * rh * 1.05 + rh * 0.45,
                       hy + rh * 1.1), fill=hair, outline=OUT, width=1.5)
            a.circle(cx + s * rh * 0.95, hy - rh * 0.1, rh * 0.22, fill=L["bow"], outline=OUT, width=1)
    if style == "bun":
        a.circle(cx, hy - rh * 1.1, rh * 0.5, fill=hair, outline=OUT, width=1.5)

    # --- body
    sh_w = bw * 0.48
    body_top = hy + rh * 0.85
    a.rect((cx - sh_w, body_top, cx + sh_w, h + 8), fill=top, outline=OUT, width=1.5, radius=bw * 0.25)
    a.rect((cx - rh * 0.25, hy + rh * 0.7, cx + rh * 0.25, body_top + 4), fill=skin)  # neck
    if L.get("collar"):
        a.poly([(cx - rh * 0.5, body_top), (cx, body_top + rh * 0.5), (cx - rh * 0.1, body_top + rh * 0.7),
                (cx - rh * 0.6, body_top + rh * 0.25)], fill="#ffffff", outline=OUT, width=1)
        a.poly([(cx + rh * 0.5, body_top), (cx, body_top + rh * 0.5), (cx + rh * 0.1, body_top + rh * 0.7),
                (cx + rh * 0.6, body_top + rh * 0.25)], fill="#ffffff", outline=OUT, width=1)
    elif look == 9:  # jacket lapels and a white tee
        a.poly([(cx - rh * 0.45, body_top), (cx + rh * 0.45, body_top), (cx + rh * 0.3, h), (cx - rh * 0.3, h)],
               fill="#f2f2f2")
        a.line([(cx - rh * 0.45, body_top), (cx - rh * 0.15, h)], fill="#55555f", width=2)
        a.line([(cx + rh * 0.45, body_top), (cx + rh * 0.15, h)], fill="#55555f", width=2)
    elif look == 10:  # hood strings
        a.ellipse((cx - rh * 0.9, body_top - 3, cx + rh * 0.9, body_top + rh * 0.5), fill=shade(top, 0.85))
        for s in (-1, 1):
            a.line([(cx + s * rh * 0.3, body_top + 3), (cx + s * rh * 0.35, body_top + rh * 0.9)], fill="#ffffff",
                   width=1.5)
    elif look == 4:  # cardigan buttons
        a.line([(cx, body_top + 3), (cx, h)], fill=shade(top, 0.7), width=1.5)
        for k in range(3):
            a.circle(cx + 3, body_top + 8 + k * 8, 1.5, fill="#ffe7a0")
    elif look in (2, 7):  # dress neckline
        a.arc((cx - rh * 0.5, body_top - rh * 0.35, cx + rh * 0.5, body_top + rh * 0.45), 0, 180,
              fill=shade(top, 0.7), width=1.5)
    else:
        a.arc((cx - rh * 0.4, body_top - rh * 0.3, cx + rh * 0.4, body_top + rh * 0.35), 0, 180,
              fill=shade(top, 0.7), width=1.5)
    if look == 3:  # star on the tee
        from art import star_points
        a.poly(star_points(cx, body_top + rh * 0.9, rh * 0.35, rh * 0.15), fill="#ffe14d")

    # --- head
    a.ellipse((cx - rh * 1.08, hy - rh * 0.15, cx - rh * 0.82, hy + rh * 0.3), fill=skin, outline=OUT, width=1.2)
    a.ellipse((cx + rh * 0.82, hy - rh * 0.15, cx + rh * 1.08, hy + rh * 0.3), fill=skin, outline=OUT, width=1.2)
    a.ellipse((cx - rh, hy - rh, cx + rh, hy + rh), fill=skin, outline=OUT, width=1.5)

    # --- hair on top
    if style == "short":
        a.pieslice((cx - rh * 1.02, hy - rh * 1.08, cx + rh * 1.02, hy + rh * 0.5), 180, 360, fill=hair)
        a.poly([(cx - rh, hy - rh * 0.2), (cx - rh * 0.3, hy - rh * 0.45), (cx + rh, hy - rh * 0.25),
                (cx + rh, hy - rh * 0.5), (cx - rh, hy - rh * 0.5)], fill=hair)
    elif style in ("long", "bob", "pigtails"):
        a.pieslice((cx - rh * 1.05, hy - rh * 1.1, cx + rh * 1.05, hy + rh * 0.6), 180, 360, fill=hair)
        a.ellipse((cx - rh * 1.0, hy - rh * 0.75, cx + rh * 0.2, hy - rh * 0.15), fill=hair)
        if style == "bob":
            for s in (-1, 1):
                a.rect((cx + s * rh * 0.98 - rh * 0.3, hy - rh * 0.4, cx + s * rh * 0.98 + rh * 0.3,
                        hy + rh * 0.55), fill=hair, radius=rh * 0.25)
    elif style == "afro":
        a.pieslice((cx - rh * 1.0, hy - rh * 1.05, cx + rh * 1.0, hy + rh * 0.2), 180, 360, fill=hair)
    elif style == "bun":
        a.pieslice((cx - rh * 1.02, hy - rh * 1.05, cx + rh * 1.02, hy + rh * 0.35), 180, 360, fill=hair)
        a.arc((cx - rh * 0.7, hy - rh * 0.9, cx + rh * 0.5, hy - rh * 0.2), 200, 330, fill=shade(hair, 0.75),
              width=1.2)
    elif style == "bald":
        a.arc((cx - rh * 1.02, hy - rh * 0.6, cx + rh * 1.02, hy + rh * 0.6), 160, 200, fill=hair, width=3)
        a.arc((cx - rh * 1.02, hy - rh * 0.6, cx + rh * 1.02, hy + rh * 0.6), 340, 20, fill=hair, width=3)
        a.ellipse((cx - rh * 0.5, hy - rh * 0.85, cx - rh * 0.1, hy - rh * 0.6), fill=rgba("#ffffff", 120))
    elif style == "cap":
        cap = rgba(L["cap"])
        a.pieslice((cx - rh * 1.05, hy - rh * 1.15, cx + rh * 1.05, hy + rh * 0.25), 180, 360, fill=cap,
                   outline=OUT, width=1.5)
        a.ellipse((cx - rh * 1.7, hy - rh * 0.55, cx - rh * 0.2, hy - rh * 0.3), fill=shade(cap, 0.8),
                  outline=OUT, width=1.2)
        a.circle(cx, hy - rh * 1.1, rh * 0.12, fill=shade(cap, 0.7))
    elif style == "beanie":
        b = rgba(L["beanie"])
        a.pieslice((cx - rh * 1.08, hy - rh * 1.35, cx + rh * 1.08, hy + rh * 0.25), 180, 360, fill=b,
                   outline=OUT, width=1.5)
        a.rect((cx - rh * 1.1, hy - rh * 0.6, cx + rh * 1.1, hy - rh * 0.3), fill=shade(b, 0.8), outline=OUT,
               width=1.2, radius=2)
        a.circle(cx, hy - rh * 1.38, rh * 0.22, fill="#ffffff", outline=OUT, width=1)
    elif style == "quiff":
        a.poly([(cx - rh * 0.95, hy - rh * 0.35), (cx - rh * 0.9, hy - rh * 1.3), (cx - rh * 0.3, hy - rh * 1.9),
                (cx + rh * 0.6, hy - rh * 2.0), (cx + rh * 1.05, hy - rh * 1.5), (cx + rh * 1.0, hy - rh * 0.4),
                (cx + rh * 0.2, hy - rh * 0.75)], fill=hair, outline=OUT, width=1.5)
        a.arc((cx - rh * 0.6, hy - rh * 1.8, cx + rh * 0.9, hy - rh * 0.6), 230, 320, fill="#4a4458", width=1.5)

    # --- face (looking slightly left)
    ex = [cx - rh * 0.42, cx + rh * 0.32]
    ey = hy - rh * 0.05
    ink = OUT
    er = max(1.6, rh * 0.13)
    if mood == 0:
        for x in ex:
            a.arc((x - er * 1.5, ey - er * 1.2, x + er * 1.5, ey + er * 1.4), 200, 340, fill=ink, width=1.8)
    else:
        for x in ex:
            a.ellipse((x - er, ey - er * 1.25, x + er, ey + er * 1.25), fill="#ffffff", outline=ink, width=1)
            a.circle(x - er * 0.35, ey + er * 0.1, er * 0.62, fill=ink)
    if L.get("shades"):
        a.rect((cx - rh * 0.85, ey - rh * 0.25, cx + rh * 0.75, ey + rh * 0.22), fill="#111118", radius=3)
        a.line([(cx - rh * 0.6, ey - rh * 0.15), (cx - rh * 0.35, ey - rh * 0.15)], fill="#6a6a80", width=1.2)
    if L.get("glasses"):
        for x in ex:
            a.circle(x, ey, er * 2.1, outline="#2a2a2a", width=1.3)
        a.line([(ex[0] + er * 2.1, ey), (ex[1] - er * 2.1, ey)], fill="#2a2a2a", width=1.2)
    # brows
    by = ey - rh * 0.42
    bl = rh * 0.22
    if mood == 1:
        a.line([(ex[0] - bl, by - 2), (ex[0] + bl, by + 2)], fill=ink, width=2.2)
        a.line([(ex[1] - bl, by + 2), (ex[1] + bl, by - 2)], fill=ink, width=2.2)
    elif mood == 3:
        a.line([(ex[0] - bl, by + 1), (ex[0] + bl, by - 2)], fill=ink, width=1.8)
        a.line([(ex[1] - bl, by - 2), (ex[1] + bl, by + 1)], fill=ink, width=1.8)
    elif not L.get("shades"):
        a.line([(ex[0] - bl, by), (ex[0] + bl, by - 1)], fill=ink, width=1.5)
        a.line([(ex[1] - bl, by - 1), (ex[1] + bl, by)], fill=ink, width=1.5)
    # nose, pointing left
    nx, ny = cx - rh * 0.08, hy + rh * 0.22
    a.line([(nx, ny - rh * 0.15), (nx - rh * 0.15, ny + rh * 0.05), (nx + rh * 0.02, ny + rh * 0.08)],
           fill=shade(skin, 0.7), width=1.3)
    # cheeks
    if mood in (0, 2):
        for x in ex:
            a.ellipse((x - rh * 0.2, hy + rh * 0.25, x + rh * 0.2, hy + rh * 0.42), fill=rgba("#ff7b7b", 90))
    # mouth
    mx, my = cx - rh * 0.08, hy + rh * 0.55
    mw = rh * 0.42
    if mood == 0:
        a.pieslice((mx - mw * 1.2, my - mw * 0.9, mx + mw * 1.2, my + mw * 0.9), 0, 180, fill="#7a1f1f")
        a.pieslice((mx - mw * 0.7, my + mw * 0.1, mx + mw * 0.7, my + mw * 0.85), 0, 180, fill="#f06a7a")
        a.line([(mx - mw * 1.2, my), (mx + mw * 1.2, my)], fill=ink, width=1.5)
    elif mood == 1:
        a.arc((mx - mw, my - mw * 0.1, mx + mw, my + mw * 1.1), 200, 340, fill=ink, width=2)
    elif mood == 2:
        a.arc((mx - mw, my - mw * 0.9, mx + mw, my + mw * 0.4), 20, 160, fill=ink, width=1.6)
    else:
        pts = [(mx - mw + i * mw / 3, my + (1.5 if i % 2 else -1.0)) for i in range(7)]
        a.line(pts, fill=ink, width=1.5)
    if L.get("moustache"):
        a.ellipse((mx - mw * 1.1, my - rh * 0.22, mx + mw * 1.1, my + rh * 0.02), fill=hair)
    if L.get("beard"):
        a.pieslice((cx - rh * 0.95, hy - rh * 0.6, cx + rh * 0.95, hy + rh * 1.08), 10, 170, fill=hair)
        # keep the mouth visible over the beard
        if mood == 0:
            a.pieslice((mx - mw * 1.1, my - mw * 0.8, mx + mw * 1.1, my + mw * 0.8), 0, 180, fill="#7a1f1f")
        elif mood == 1:
            a.arc((mx - mw, my - mw * 0.1, mx + mw, my + mw * 1.1), 200, 340, fill="#f0d0b0", width=2)
        else:
            a.line([(mx - mw * 0.8, my + 1), (mx + mw * 0.8, my + 1)], fill="#f0d0b0", width=2)
    if L.get("earrings"):
        for s in (-1, 1):
            a.circle(cx + s * rh * 0.97, hy + rh * 0.42, rh * 0.12, fill="#ffd23a", outline=OUT, width=1)
    if L.get("headphones"):
        hp = rgba(L["headphones"])
        a.arc((cx - rh * 1.12, hy - rh * 1.22, cx + rh * 1.12, hy + rh * 0.9), 185, 355, fill=hp, width=3)
        for s in (-1, 1):
            a.ellipse((cx + s * rh * 1.0 - rh * 0.28, hy - rh * 0.25, cx + s * rh * 1.0 + rh * 0.28, hy + rh * 0.4),
                      fill=hp, outline=OUT, width=1.2)

    # --- mood extras
    if mood == 3:  # sweat drop
        sx, sy = cx + rh * 0.85, hy - rh * 0.55
        a.poly([(sx, sy - rh * 0.35), (sx + rh * 0.17, sy), (sx - rh * 0.17, sy)], fill="#7cc8ff")
        a.circle(sx, sy + rh * 0.02, rh * 0.18, fill="#7cc8ff", outline="#3a8ad0", width=1)
    if mood == 1:  # anger mark and steam ticks
        ax_, ay_ = cx + rh * 0.55, hy - rh * 0.75
        r = rh * 0.22
        for ang in (45, 135, 225, 315):
            c, s = math.cos(math.radians(ang)), math.sin(math.radians(ang))
            a.line([(ax_ + c * r * 0.4, ay_ + s * r * 0.4), (ax_ + c * r * 1.3, ay_ + s * r * 1.3)],
                   fill="#c0101a", width=2)
    if mood == 0:  # a little sparkle
        sx, sy = cx - rh * 1.1, hy - rh * 1.0
        a.line([(sx - 3, sy), (sx + 3, sy)], fill="#ffcf33", width=1.5)
        a.line([(sx, sy - 3), (sx, sy + 3)], fill="#ffcf33", width=1.5)
    return a.final()
