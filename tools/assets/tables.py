"""Sprite-sheet layouts the game code cuts its sprites from.

Rectangles are (x, y, w, h) in sheet pixels, top-left origin.
"""

COFFEE_SIZE = (512, 512)
COFFEE = {
    "cup": (262, 117, 90, 119),
    "coffee1": (88, 117, 86, 131),
    "coffee2": (1, 117, 86, 131),
    "greentea": (388, 1, 86, 115),
    "redtea": (301, 1, 86, 115),
    "milk": (175, 117, 86, 115),
    "caramel": (1, 1, 70, 45),
    "chocolate": (72, 1, 70, 45),
    "strawberry": (143, 1, 70, 45),
    "cream": (214, 1, 86, 52),
    "donut": (358, 138, 119, 69),
    "cupcake": (121, 249, 119, 102),
    "lemon": (0, 278, 119, 60),
}

SMOKE_SIZE = (256, 64)
SMOKE = [(1, 1, 89, 40), (91, 1, 98, 45)]

CHARACTERS_SIZE = (1024, 512)
# look number -> frames F0 (served), F1 (angry), F2 (calm), F3 (impatient)
CHARACTERS = {
    1: [(1, 1, 62, 100), (64, 1, 62, 100), (127, 1, 62, 98), (190, 1, 62, 100)],
    2: [(253, 1, 64, 94), (318, 1, 64, 94), (383, 1, 63, 92), (447, 1, 64, 94)],
    3: [(512, 1, 52, 90), (565, 1, 52, 90), (618, 1, 52, 90), (671, 1, 52, 90)],
    4: [(724, 1, 60, 100), (785, 1, 61, 100), (847, 1, 61, 100), (909, 1, 61, 100)],
    5: [(1, 102, 63, 90), (65, 102, 69, 90), (135, 102, 63, 90), (199, 102, 63, 90)],
    6: [(263, 102, 54, 86), (318, 102, 54, 86), (373, 102, 56, 85), (430, 102, 56, 86)],
    7: [(487, 102, 69, 99), (557, 102, 69, 99), (627, 102, 71, 99), (699, 102, 69, 99)],
    8: [(769, 102, 64, 100), (834, 102, 64, 100), (899, 102, 64, 100), (1, 203, 64, 100)],
    9: [(66, 203, 67, 108), (134, 203, 68, 108), (203, 203, 65, 106), (269, 203, 67, 108)],
    10: [(337, 203, 66, 97), (404, 203, 66, 97), (471, 203, 66, 97), (538, 203, 66, 97)],
}

GIRL_SIZE = (1024, 512)
GIRL = {
    "catch1": (218, 1, 76, 51),
    "catch2": (392, 1, 97, 52),
    "catch3": (490, 1, 115, 42),
    "catch4": (852, 1, 128, 47),
    "catch5": (1, 76, 136, 52),
    "catch6": (138, 76, 139, 53),
    "catch7": (728, 1, 123, 54),
    "catch8": (295, 1, 96, 37),
    "stand": (278, 76, 150, 220),
    "sit": (429, 76, 160, 185),
    "basket": (606, 1, 121, 46),
    "belt1": (250, 297, 248, 131),
    "belt2": (1, 297, 248, 131),
    "belt3": (499, 297, 248, 131),
    "belt4": (590, 76, 248, 131),
    "splat_straw": (142, 1, 75, 68),
    "splat_blue": (1, 1, 65, 74),
    "splat_choco": (67, 1, 74, 71),
}


def check_disjoint(rects, size, name):
    """Fail loudly if two rectangles of a sheet overlap or leave the sheet."""
    items = list(rects)
    for i, (a_name, a) in enumerate(items):
        ax, ay, aw, ah = a
        assert ax >= 0 and ay >= 0 and ax + aw <= size[0] and ay + ah <= size[1], (name, a_name)
        for b_name, b in items[i + 1:]:
            bx, by, bw, bh = b
            overlap = ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah
            assert not overlap, (name, a_name, b_name)
