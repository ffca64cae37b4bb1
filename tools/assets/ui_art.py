"""Screens and menu pieces: studio logo, title, menu board and buttons,
chalkboard, instructions pages, game over, more-games icons.

Run after shop_art.py, sheets.py and minigame_art.py: the instructions pages
show miniatures built from those pictures.
"""
import math

from PIL import Image

import food
import scene
from art import Art, rgba, scaled, shade, mix, save, star_points, rng, word_button
from tables import COFFEE, CHARACTERS, GIRL

CHALK = rgba("#f4f4ea")


# ------------------------------------------------------------------ studio logo
def lumo_logo():
    """Landscape logo, stored turned a quarter turn clockwise (the splash turns it back)."""
    a = Art(480, 320)
    a.gradient((0, 0, 480, 320), "#1b1446", "#3a2b7a")
    r = rng(1)
    for _ in range(50):
        a.circle(r.random() * 480, r.random() * 320, 0.7 + r.random() * 1.2, fill=rgba("#ffffff", 150))
    # glow rings around the mascot
    for k, al in ((70, 30), (56, 50), (44, 80)):
        a.circle(240, 128, k, fill=rgba("#ffe88a", al))
    # the mascot: a little round light with a smile
    a.circle(240, 128, 36, fill="#ffe066", outline="#f0a020", width=3)
    a.ellipse((218, 102, 240, 116), fill=rgba("#ffffff", 160))
    a.ellipse((226, 120, 234, 132), fill="#3a2b7a")
    a.ellipse((246, 120, 254, 132), fill="#3a2b7a")
    a.arc((226, 124, 254, 150), 20, 160, fill="#3a2b7a", width=3)
    a.ellipse((214, 134, 224, 140), fill=rgba("#ff8a6a", 140))
    a.ellipse((256, 134, 266, 140), fill=rgba("#ff8a6a", 140))
    for k in range(8):
        ang = math.radians(k * 45 + 22.5)
        a.line([(240 + 46 * math.cos(ang), 128 + 46 * math.sin(ang)),
                (240 + 58 * math.cos(ang), 128 + 58 * math.sin(ang))], fill="#ffe066", width=4)
    a.text((240, 222), "Lumo", "display", 64, "#ffffff", stroke=3, stroke_fill="#f0a020")
    a.text((240, 272), "S T U D I O", "rounded", 20, "#ffe8a0")
    return a.final().transpose(Image.ROTATE_270)


# ---------------------------------------------------------------- title & menu
def title_screen():
    s = scene.Screen()
    s.put("zu_bg_shop1.png", 240, 250)
    scene.customer(s, 0, 5, 0, x=70)
    scene.customer(s, 2, 9, 0, x=410)
    s.put("ob_counter.png", 0, 0, 1, 1.08, anchor="bl")
    a = Art(480, 320)
    a.paste(s.img, 0, 0)
    # big title on a ribbon
    a.rect((70, 18, 410, 96), fill=rgba("#000000", 60), radius=30)
    a.gradient((66, 12, 406, 90), "#ff8a5c", "#e0443a", radius=30)
    a.rect((66, 12, 406, 90), outline="#7a1f1a", width=4, radius=30)
    a.text((236, 52), "Mug Haven", "display", 54, "#fff4dc", stroke=4, stroke_fill="#7a1f1a")
    a.paste(food.draw_coffee(2), 90, 150)
    a.paste(food.draw_cup(), 88, 146)
    a.paste(food.draw_cream(), 90, 121.5)
    a.paste(food.draw_syrup("chocolate"), 98, 125)
    a.paste(food.draw_cupcake(), 300, 190)
    a.paste(food.draw_donut(), 200, 240)
    a.text((240, 306), "a Lumo\u00a0Studio game", "rounded", 13, "#fff4dc", stroke=2, stroke_fill="#6b4220")
    return a.final()


def menu_board():
    """Menu board on a clear 480 x 320 canvas, behind the four buttons (x 240, y 38..278)."""
    a = Art(480, 320)
    x0, x1, y0, y1 = 122, 358, 24, 300
    for x in (160, 320):
        a.line([(x, 0), (x, y0 + 10)], fill="#6b4220", width=3)
        a.circle(x, y0 + 8, 4, fill="#c8a070")
    a.rect((x0 + 4, y0 + 6, x1 + 4, y1 + 6), fill=rgba("#000000", 70), radius=18)
    a.rect((x0, y0, x1, y1), fill="#a86a38", outline="#5a3418", width=3, radius=18)
    a.rect((x0 + 10, y0 + 10, x1 - 10, y1 - 10), fill="#fff2dc", outline="#d8a878", width=2, radius=12)
    for y in range(y0 + 22, y1 - 14, 14):
        a.line([(x0 + 16, y), (x1 - 16, y)], fill=rgba("#f0d8b8", 180), width=1)
    for (cx, cy) in ((x0 + 2, y0 + 2), (x1 - 2, y0 + 2), (x0 + 2, y1 - 2), (x1 - 2, y1 - 2)):
        a.circle(cx, cy, 5, fill="#e0b050", outline="#5a3418", width=1.5)
    return a.final()


MENU_BUTTONS = {  # file: (label, top colour, bottom colour, edge)
    "zu_menu_start.png": ("Start", "#8ee86a", "#2fa33a", "#1f6a20"),
    "zu_menu_minigame.png": ("Mini-game", "#ffa8cc", "#e0508a", "#8a1f4a"),
    "zu_menu_more.png": ("More Games", "#8ad0ff", "#2f86d8", "#1a4a80"),
    "zu_menu_about.png": ("About", "#ffd080", "#e88a2a", "#8a4a10"),
}
DIFFICULTY_BUTTONS = {
    "zu_menu_normal.png": ("Normal", "#8ee86a", "#2fa33a", "#1f6a20"),
    "zu_menu_suhard.png": ("Hard", "#ff9a8a", "#d83a2a", "#7a1a10"),
    "zu_menu_cont.png": ("Continue", "#8ad0ff", "#2f86d8", "#1a4a80"),
}


# ------------------------------------------------------------------- chalkboard
def chalkboard(w=353, h=236):
    a = Art(w, h)
    a.rect((0, 0, w, h), fill="#8a5a32")
    a.rect((2, 2, w - 2, h - 2), outline="#b8804a", width=2)
    a.gradient((10, 10, w - 10, h - 14), "#2f4a3a", "#24392d")
    r = rng(3)
    for _ in range(18):
        x, y = 20 + r.random() * (w - 40), 20 + r.random() * (h - 50)
        ww = 20 + r.random() * 50
        a.ellipse((x, y, x + ww, y + 6 + r.random() * 8), fill=rgba("#ffffff", 10))
    a.rect((10, h - 14, w - 10, h - 8), fill="#6b4220")
    a.rect((w - 90, h - 17, w - 72, h - 13), fill=CHALK, radius=1)
    a.rect((w - 64, h - 17, w - 52, h - 13), fill="#ffb3c8", radius=1)
    return a


def howto_trash():
    a = chalkboard()
    a.text((176, 34), "Made a mistake?", "marker", 26, CHALK)
    s = scene.Screen(353, 236, (0, 0, 0, 0))
    # the trash can, large, with a wrong order flying into it
    s.put("ob_trash.png", 130, 100, 1.6)
    pic = s.img
    a.paste(pic, 0, 0)
    cup = _full_cup("coffee2").resize(scaled((45, 65)), Image.LANCZOS).rotate(-35, expand=True, resample=Image.BICUBIC)
    a.paste(cup, 220, 70)
    a.arc((150, 70, 260, 160), 200, 300, fill=CHALK, width=3)
    a.poly([(150, 112), (160, 104), (163, 118)], fill=CHALK)
    # tapping finger
    _finger(a, 150, 160)
    a.text((176, 200), "Tap the trash can", "marker", 22, CHALK)
    return a.final()


def _full_cup(drink):
    """Cup with its drink, stacked as the counter shows them (see food.OFFSETS)."""
    cup = Image.new("RGBA", scaled((90, 135)), (0, 0, 0, 0))
    cup.alpha_composite(scene.cut("Coffee.png", COFFEE[drink]), scaled(food.OFFSETS["coffee"]))
    cup.alpha_composite(scene.cut("Coffee.png", COFFEE["cup"]), (0, 0))
    return cup


def _finger(a, x, y, col="#ffe0c8"):
    """A pointing hand with the fingertip at (x, y)."""
    a.circle(x, y, 9, outline=rgba("#ffe14d", 220), width=2.5)
    a.circle(x, y, 15, outline=rgba("#ffe14d", 120), width=2)
    a.rect((x - 4, y + 2, x + 4, y + 24), fill=col, outline="#8a5a3a", width=1.5, radius=4)
    a.rect((x - 6, y + 16, x + 14, y + 36), fill=col, outline="#8a5a3a", width=1.5, radius=6)


def next_arrow():
    a = Art(40, 40)
    pts = [(4, 14), (20, 14), (20, 4), (37, 20), (20, 36), (20, 26), (4, 26)]
    a.poly([(x + 1, y + 2) for x, y in pts], fill=rgba("#000000", 80))
    a.poly(pts, fill="#ffc93c", outline="#8a5a10", width=2.5)
    a.poly([(7, 16), (22, 16), (22, 9), (31, 18)], fill=rgba("#ffffff", 110))
    return a.final()


# -------------------------------------------------------------- instructions
def _paper(title):
    a = Art(480, 320)
    a.gradient((0, 0, 480, 320), "#fff6e4", "#f6dfb8")
    for y in range(60, 320, 22):
        a.line([(0, y), (480, y)], fill=rgba("#e8c89a", 120), width=1)
    a.rect((0, 0, 480, 50), fill="#e0443a")
    for i, x in enumerate(range(0, 480, 30)):
        a.pieslice((x, 36, x + 30, 64), 0, 180, fill="#e0443a" if i % 2 else "#ffffff")
    a.text((240, 24), title, "display", 30, "#fff4dc", stroke=3, stroke_fill="#7a1f1a")
    # A dark tab in the bottom-left corner, where the screen's white "Back" (menu font, size 32,
    # centred at (38, 23) in game points) stands: white on it reads at about 10:1.
    a.rect((-12, 274, 86, 332), fill="#7a1f1a", outline="#fff4dc", width=2, radius=10)
    return a


def _caption(a, text, y, size=20):
    a.text((240, y), text, "marker", size, "#5a2a1a", spacing=3)


def howto_order():
    a = _paper("How to play: take the order")
    # left: a customer and the bubble, as in the shop but larger
    s = scene.Screen(190, 120, (0, 0, 0, 0))
    scene.customer(s, 0, 5, 2, x=150, y=60)
    scene.order_in_bubble(s, 0, drink="coffee1", milk=True, cream=True, syrup="caramel", pastry="cupcake",
                          dx=15, dy=-195)
    a.paste(s.img, 92, 64)
    # right: the stations, in the order to tap them
    steps = [("cups_stack.png", 0.8), ("machine_left.png", 0.55), ("milkcan.png", 0.7),
             ("whip_bottle.png", 0.9), ("bottle_caramel.png", 0.5), ("zu_shelf_cupcake.png", 0.4)]
    row = scene.Screen(480, 320, (0, 0, 0, 0))
    spots = [(325 + (i % 2) * 52, 240 - (i // 2) * 46) for i in range(6)]
    for (name, sc), (x, y) in zip(steps, spots):
        row.put(name, x, y, sc)
    a.paste(row.img, 0, 0)
    for i, (x, y) in enumerate(spots):
        a.circle(x - 26, 320 - y, 8, fill="#e0443a", outline="#ffffff", width=1.5)
        a.text((x - 26, 320 - y + 0.5), str(i + 1), "rounded", 10, "#ffffff")
    _caption(a, "Tap the cup, then the drink, milk, cream,\nsyrup and pastry the bubble shows.", 247)
    _caption(a, "Leave out what the customer did not ask for!", 292, 15)
    return a.final()


def howto_serve():
    a = _paper("How to play: serve")
    s = scene.Screen(480, 320, (0, 0, 0, 0))
    s.put("zu_bg_shop1.png", 240, 230, 0.62, 0.62)
    s.put(scene.cut("Characters.png", CHARACTERS[9][0]), 290, 218, 0.9)
    s.put("ob_counter.png", 90, 120, 0.62, 0.35, anchor="bl")
    s.put(scene.cut("Coffee.png", COFFEE["coffee2"]), 170, 184, 0.45)
    s.put(scene.cut("Coffee.png", COFFEE["cup"]), 170, 188, 0.45)
    s.put(scene.cut("Coffee.png", COFFEE["cream"]), 170, 214, 0.45)
    a.paste(s.img, 0, 0)
    a.line([(180, 150), (215, 118), (262, 112)], fill="#e0443a", width=5)
    a.poly([(262, 102), (278, 112), (262, 122)], fill="#e0443a")
    _finger(a, 186, 150)
    _caption(a, "Drag the order onto the customer.", 240, 22)
    _caption(a, "The quicker you serve, the more points.\nServe in a row to raise the multiplier!", 282, 15)
    return a.final()


def catch_howto():
    """Instructions of the mini-game; the lower-right corner stays free for Start."""
    a = Art(480, 320)
    cakes = [(scene.image("cake_straw.png"), 110, 285, 20), (scene.image("cake_blue.png"), 370, 170, -30)]
    f = scene.field(girl_pos=1, cakes=cakes, catch=(3, 178, 221))
    a.paste(f.img, 0, 0)
    a.rect((0, 0, 480, 320), fill=rgba("#2a1a3a", 90))
    # the four tap zones
    for (cx, cy), label in (((105, 250), "1"), ((375, 250), "2"), ((105, 110), "3"), ((375, 110), "4")):
        x, y = cx, 320 - cy
        a.rect((x - 80, y - 50, x + 80, y + 50), outline=rgba("#ffffff", 200), width=3, radius=12)
    a.rect((8, 8, 168, 52), fill="#fff2dc", outline="#e0508a", width=4, radius=20)
    a.text((88, 30), "Sprinklo!", "display", 30, "#e0508a", stroke=2, stroke_fill="#ffffff")
    a.rect((30, 228, 360, 306), fill="#fff2dc", outline="#e0508a", width=3, radius=16)
    a.text((195, 252), "Tap a corner to move the girl;", "marker", 19, "#5a2a1a")
    a.text((195, 282), "catch the cupcakes before they fall!", "marker", 19, "#5a2a1a")
    _finger(a, 105, 110)
    return a.final()


# ------------------------------------------------------------------ game over
def game_over():
    a = Art(480, 320)
    a.gradient((0, 0, 480, 320), "#3a1f2e", "#120a14")
    r = rng(5)
    for _ in range(30):
        a.circle(r.random() * 480, r.random() * 320, 1 + r.random() * 2, fill=rgba("#ff8ab0", 60))
    # spilled cup
    a.ellipse((150, 238, 360, 278), fill="#6b3a1a")
    a.ellipse((170, 244, 330, 270), fill="#8a5028")
    a.paste(_full_cup("coffee2").rotate(100, expand=True, resample=Image.BICUBIC), 120, 196)
    a.text((240, 120), "GAME OVER", "display", 70, "#ffffff", stroke=5, stroke_fill="#c0203a")
    a.text((240, 186), "Thanks for playing!", "marker", 22, "#ffd0e0")
    return a.final()


# ---------------------------------------------------------------- more games
def _icon_base(top, bottom):
    a = Art(70, 70)
    a.rect((2, 4, 68, 69), fill=rgba("#000000", 70), radius=14)
    a.gradient((1, 1, 67, 66), top, bottom, radius=14)
    a.rect((1, 1, 67, 66), outline="#ffffff", width=2.5, radius=14)
    return a


def icon_bubble_bakery():
    a = _icon_base("#ffd9a0", "#f0a050")
    a.ellipse((12, 30, 58, 56), fill="#d88a3a", outline="#8a4a1a", width=2)
    for x in (22, 34, 46):
        a.arc((x - 6, 34, x + 6, 48), 200, 340, fill="#8a4a1a", width=2)
    for x, y, r in ((18, 20, 7), (34, 14, 5), (50, 22, 8)):
        a.circle(x, y, r, fill=rgba("#bfe8ff", 170), outline="#ffffff", width=1.5)
    return a.final()


def icon_taco_tower():
    a = _icon_base("#a0e8ff", "#3aa0d8")
    for k, y in enumerate((48, 34, 20)):
        a.pieslice((14, y - 12, 56, y + 14), 180, 360, fill="#f2c94c", outline="#a87a10", width=1.5)
        a.line([(18, y + 1), (52, y + 1)], fill="#5ab83a", width=3)
        a.line([(22, y - 2), (48, y - 2)], fill="#e04a3a", width=2)
    return a.final()


def icon_sushi_spin():
    a = _icon_base("#ffffff", "#d8e8f0")
    a.circle(35, 35, 24, fill="#e85a5a", outline="#8a1f1f", width=2)
    a.circle(35, 35, 20, fill="#1f2a2a")
    a.circle(35, 35, 15, fill="#ffffff")
    a.circle(35, 35, 7, fill="#ff8a5a")
    a.arc((8, 8, 62, 62), 300, 30, fill="#3a8ad0", width=3)
    a.poly([(58, 40), (62, 30), (66, 40)], fill="#3a8ad0")
    return a.final()


def icon_pizza_pilot():
    a = _icon_base("#9ad8ff", "#4aa0e0")
    a.poly([(10, 18), (60, 30), (14, 58)], fill="#f2c94c", outline="#c07a20", width=2)
    for x, y in ((22, 30), (34, 34), (22, 44), (44, 32)):
        a.circle(x, y, 4, fill="#d83a2a")
    a.poly([(40, 12), (64, 12), (52, 22)], fill="#ffffff", outline="#5a6a79", width=1.5)
    return a.final()


def icon_jelly_jump():
    a = _icon_base("#e0c8ff", "#9a5ae0")
    a.rect((8, 54, 62, 60), fill="#5ab83a", radius=2)
    a.pieslice((16, 18, 54, 62), 180, 360, fill="#5ae0a0", outline="#1f8a5a", width=2)
    a.rect((16, 39, 54, 52), fill="#5ae0a0", outline="#1f8a5a", width=2, radius=3)
    a.rect((18, 38, 52, 44), fill="#5ae0a0")
    a.circle(28, 36, 3, fill="#1f2a2a")
    a.circle(42, 36, 3, fill="#1f2a2a")
    a.arc((28, 36, 42, 48), 20, 160, fill="#1f2a2a", width=2)
    for x in (18, 52):
        a.line([(x, 14), (x, 6)], fill="#ffffff", width=2)
    return a.final()


ICON_ART = {
    "more_bubble_bakery.png": icon_bubble_bakery,
    "more_taco_tower.png": icon_taco_tower,
    "more_sushi_spin.png": icon_sushi_spin,
    "more_pizza_pilot.png": icon_pizza_pilot,
    "more_jelly_jump.png": icon_jelly_jump,
}


def main():
    save(lumo_logo(), "Lumo.png")
    save(title_screen(), "zu_title.png")
    save(menu_board(), "zu_menu_bg.png")
    for name, (label, top, bottom, edge) in MENU_BUTTONS.items():
        save(word_button(170, 45, label, top, bottom, edge, size=26), name)
    for name, (label, top, bottom, edge) in DIFFICULTY_BUTTONS.items():
        save(word_button(200, 55, label, top, bottom, edge, size=32), name)
    save(chalkboard().final(), "ob_chalkboard_blank.png")
    save(howto_trash(), "ob_howto_trash.png")
    save(next_arrow(), "ob_howto_next.png")
    save(howto_order(), "zu_howto_order.png")
    save(howto_serve(), "zu_howto_serve.png")
    save(catch_howto(), "coffeecatch_howto.png")
    save(game_over(), "zu_game_over.png")
    for name, fn in ICON_ART.items():
        save(fn(), name)


if __name__ == "__main__":
    main()
