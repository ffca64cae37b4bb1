"""Sprite sheets: Coffee.png, Smoke.png, Characters.png (coffeegirl.png lives in minigame_art.py)."""
from PIL import Image

import food
import people
from art import Art, px, rgba, save, scaled
from tables import (COFFEE, COFFEE_SIZE, SMOKE, SMOKE_SIZE, CHARACTERS, CHARACTERS_SIZE, check_disjoint)


def place(sheet, img, rect):
    x, y, w, h = rect
    assert img.size == (px(w), px(h)), (img.size, rect)
    sheet.alpha_composite(img, (px(x), px(y)))


def coffee_sheet():
    check_disjoint(COFFEE.items(), COFFEE_SIZE, "Coffee")
    pieces = {
        "cup": food.draw_cup(),
        "coffee1": food.draw_coffee(1),
        "coffee2": food.draw_coffee(2),
        "greentea": food.draw_tea("green"),
        "redtea": food.draw_tea("red"),
        "milk": food.draw_milk(),
        "caramel": food.draw_syrup("caramel"),
        "chocolate": food.draw_syrup("chocolate"),
        "strawberry": food.draw_syrup("strawberry"),
        "cream": food.draw_cream(),
        "donut": food.draw_donut(),
        "cupcake": food.draw_cupcake(),
        "lemon": food.draw_lemon_cake(),
    }
    sheet = Image.new("RGBA", scaled(COFFEE_SIZE), (0, 0, 0, 0))
    for name, rect in COFFEE.items():
        place(sheet, pieces[name], rect)
    save(sheet, "Coffee.png")
    return pieces


def smoke_frame(w, h, phase):
    a = Art(w, h)
    puffs = [(0.22, 0.6, 0.2), (0.42, 0.45, 0.25), (0.62, 0.55, 0.22), (0.8, 0.5, 0.17), (0.5, 0.7, 0.2)]
    for i, (px, py, pr) in enumerate(puffs):
        dx = (0.04 if (i + phase) % 2 else -0.04) * w
        dy = (-0.06 if phase else 0.04) * h
        r = pr * w * (1.12 if phase else 1.0)
        a.circle(px * w + dx, py * h + dy, r * 0.75 + 2, fill="#4b4b55")
    for i, (px, py, pr) in enumerate(puffs):
        dx = (0.04 if (i + phase) % 2 else -0.04) * w
        dy = (-0.06 if phase else 0.04) * h
        r = pr * w * (1.12 if phase else 1.0)
        a.circle(px * w + dx, py * h + dy, r * 0.75, fill="#8d8d99")
        a.circle(px * w + dx - r * 0.2, py * h + dy - r * 0.25, r * 0.35, fill="#b4b4c0")
    # little red sparks: this smoke means an angry customer
    for k, (px, py) in enumerate([(0.1, 0.25), (0.9, 0.2), (0.5, 0.12)]):
        if (k + phase) % 2 == 0:
            a.line([(px * w - 3, py * h - 3), (px * w + 3, py * h + 3)], fill="#e83030", width=2)
            a.line([(px * w + 3, py * h - 3), (px * w - 3, py * h + 3)], fill="#e83030", width=2)
    return a.final()


def smoke_sheet():
    check_disjoint(enumerate(SMOKE), SMOKE_SIZE, "Smoke")
    sheet = Image.new("RGBA", scaled(SMOKE_SIZE), (0, 0, 0, 0))
    for i, rect in enumerate(SMOKE):
        place(sheet, smoke_frame(rect[2], rect[3], i), rect)
    save(sheet, "Smoke.png")


def characters_sheet():
    rects = [(f"{look}F{m}", r) for look, frames in CHARACTERS.items() for m, r in enumerate(frames)]
    check_disjoint(rects, CHARACTERS_SIZE, "Characters")
    sheet = Image.new("RGBA", scaled(CHARACTERS_SIZE), (0, 0, 0, 0))
    for look, frames in CHARACTERS.items():
        base_w = min(r[2] for r in frames)
        for mood, rect in enumerate(frames):
            place(sheet, people.draw_customer(rect[2], rect[3], look, mood, base_w), rect)
    save(sheet, "Characters.png")


def main():
    coffee_sheet()
    smoke_sheet()
    characters_sheet()


if __name__ == "__main__":
    main()
