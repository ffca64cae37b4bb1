"""Small drawing kit shared by the image generators.

Everything is drawn on a canvas four times larger than the final picture and
scaled down at the end, which gives smooth edges without any external tool.
Coordinates passed to the methods are points of the 1x picture, origin top-left,
y growing downwards (PIL convention).

The same drawing code makes every content scale: with COFFEESHOP_ART_SCALE=2 or 4
in the environment each picture comes out 2 or 4 times as large in pixels, with
the same layout, and is written under COFFEESHOP_ART_OUT (a folder that takes the
place of assets/images) instead of assets/images.
"""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont, ImageFilter

SCALE = int(os.environ.get("COFFEESHOP_ART_SCALE", "1"))  # pixels per point of the output
if SCALE not in (1, 2, 4):
    raise SystemExit("COFFEESHOP_ART_SCALE must be 1, 2 or 4, not %r" % SCALE)
# Supersampling factor: 4 x 4 canvas pixels per output pixel at 1x and 2x; at 4x, 2 x 2 are as
# smooth to the eye (a canvas pixel is still 1/8 point) and a quarter of the work.
SS = 2 if SCALE == 4 else 4
K = SS * SCALE  # canvas pixels per point

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
IMAGES = os.environ.get("COFFEESHOP_ART_OUT") or os.path.join(ASSETS, "images")
# The committed 1x pictures, which every other scale must match point for point.
IMAGES_1X = os.path.join(ASSETS, "images")
FONTS = os.path.join(ASSETS, "fonts")

# Font roles -> file names inside assets/fonts (copied there by fonts.py).
FONT_FILES = {
    "marker": "eurof75.ttf",          # stands in for "Marker Felt"
    "rounded": "Comfortaa-Bold.ttf",  # stands in for "Arial Rounded MT Bold"
    "display": "LeckerliOne-Regular.ttf",  # default menu font
}

_font_cache = {}


def px(v):
    """Points to output pixels (exact for the whole-point sizes and positions of sheets)."""
    return int(round(v * SCALE))


def scaled(size):
    """A (w, h) or (x, y) in points as output pixels."""
    return tuple(px(v) for v in size)


def font(role, size):
    key = (role, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(os.path.join(FONTS, FONT_FILES[role]), size)
    return _font_cache[key]


def rgba(c, a=None):
    """Accept '#rrggbb', '#rrggbbaa' or tuples; optionally override alpha."""
    if isinstance(c, str):
        c = c.lstrip("#")
        vals = [int(c[i:i + 2], 16) for i in range(0, len(c), 2)]
        if len(vals) == 3:
            vals.append(255)
        c = tuple(vals)
    elif len(c) == 3:
        c = tuple(c) + (255,)
    if a is not None:
        c = c[:3] + (a,)
    return tuple(int(v) for v in c)


def shade(c, f):
    """Darken (f < 1) or lighten (f > 1) a colour, keeping alpha."""
    r, g, b, a = rgba(c)
    if f <= 1:
        return (int(r * f), int(g * f), int(b * f), a)
    t = f - 1
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), a)


def mix(c1, c2, t):
    a, b = rgba(c1), rgba(c2)
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(4))


class Art:
    """A supersampled RGBA canvas of w x h points (w x h x SCALE final pixels)."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * K, h * K), rgba(bg))

    # -- helpers -----------------------------------------------------------
    @staticmethod
    def _s(v):
        return v * K

    def _pts(self, pts):
        return [(x * K, y * K) for x, y in pts]

    def _box(self, box):
        x0, y0, x1, y1 = box
        return [x0 * K, y0 * K, x1 * K, y1 * K]

    def _draw(self, fn, fill, outline=None):
        """Draw directly when opaque, else on a layer composited on top."""
        translucent = any(c is not None and rgba(c)[3] < 255 for c in (fill, outline))
        if not translucent:
            fn(ImageDraw.Draw(self.img))
            return
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        fn(ImageDraw.Draw(layer))
        self.img.alpha_composite(layer)

    @staticmethod
    def _c(c):
        return None if c is None else rgba(c)

    # -- primitives --------------------------------------------------------
    def ellipse(self, box, fill=None, outline=None, width=1):
        self._draw(lambda d: d.ellipse(self._box(box), fill=self._c(fill), outline=self._c(outline),
                                       width=int(width * K)), fill, outline)

    def circle(self, cx, cy, r, fill=None, outline=None, width=1):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def rect(self, box, fill=None, outline=None, width=1, radius=0):
        if radius:
            self._draw(lambda d: d.rounded_rectangle(self._box(box), radius=radius * K, fill=self._c(fill),
                                                     outline=self._c(outline), width=int(width * K)),
                       fill, outline)
        else:
            self._draw(lambda d: d.rectangle(self._box(box), fill=self._c(fill), outline=self._c(outline),
                                             width=int(width * K)), fill, outline)

    def poly(self, pts, fill=None, outline=None, width=1):
        def go(d):
            d.polygon(self._pts(pts), fill=self._c(fill))
            if outline is not None:
                p = self._pts(pts)
                d.line(p + [p[0]], fill=self._c(outline), width=int(width * K), joint="curve")
                for x, y in p:
                    r = width * K / 2
                    d.ellipse([x - r, y - r, x + r, y + r], fill=self._c(outline))
        self._draw(go, fill, outline)

    def line(self, pts, fill, width=1, round_caps=True):
        def go(d):
            p = self._pts(pts)
            d.line(p, fill=self._c(fill), width=int(width * K), joint="curve")
            if round_caps:
                r = width * K / 2
                for x, y in (p[0], p[-1]):
                    d.ellipse([x - r, y - r, x + r, y + r], fill=self._c(fill))
        self._draw(go, fill)

    def arc(self, box, start, end, fill, width=1):
        self._draw(lambda d: d.arc(self._box(box), start, end, fill=self._c(fill), width=int(width * K)), fill)

    def pieslice(self, box, start, end, fill, outline=None, width=1):
        self._draw(lambda d: d.pieslice(self._box(box), start, end, fill=self._c(fill), outline=self._c(outline),
                                        width=int(width * K)), fill, outline)

    def text(self, xy, s, role, size, fill, anchor="mm", stroke=0, stroke_fill=None, spacing=4, align="center"):
        f = font(role, int(size * K))
        x, y = xy

        def go(d):
            kw = dict(font=f, fill=self._c(fill), anchor=anchor, stroke_width=int(stroke * K),
                      stroke_fill=self._c(stroke_fill))
            if "\n" in s:
                d.multiline_text((x * K, y * K), s, spacing=spacing * K, align=align, **kw)
            else:
                d.text((x * K, y * K), s, **kw)
        self._draw(go, fill, stroke_fill)

    def text_width(self, s, role, size):
        f = font(role, int(size * K))
        b = f.getbbox(s)
        return (b[2] - b[0]) / K

    def fit_text(self, xy, s, role, size, max_w, fill, **kw):
        """Draw text, shrinking the size until it fits max_w."""
        while size > 6 and self.text_width(s.split("\n")[0] if "\n" not in s else max(s.split("\n"), key=len),
                                           role, size) > max_w:
            size -= 1
        self.text(xy, s, role, size, fill, **kw)
        return size

    # -- fills -------------------------------------------------------------
    def gradient(self, box, top, bottom, mask_fn=None, radius=0):
        """Vertical gradient in box; optional rounded corners."""
        x0, y0, x1, y1 = [int(round(v * K)) for v in box]
        h = max(1, y1 - y0)
        t = np.linspace(0, 1, h)[:, None]
        a, b = np.array(rgba(top), float), np.array(rgba(bottom), float)
        col = (a[None, :] * (1 - t) + b[None, :] * t)
        arr = np.repeat(col[:, None, :], x1 - x0, axis=1).astype(np.uint8)
        tile = Image.fromarray(arr, "RGBA")
        mask = Image.new("L", tile.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, tile.size[0] - 1, tile.size[1] - 1],
                                               radius=radius * K, fill=255)
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(tile, (x0, y0), mask)
        self.img.alpha_composite(layer)

    def paste(self, other, x, y):
        """Composite another Art (or final-size image) with top-left at (x, y)."""
        if isinstance(other, Art):
            src = other.img
        else:
            # a finished picture (already SCALE pixels per point)
            src = other.resize((other.width * SS, other.height * SS), Image.LANCZOS)
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(src, (int(round(x * K)), int(round(y * K))))
        self.img.alpha_composite(layer)

    def shadow(self, blur=2, offset=(2, 2), alpha=90):
        """Add a soft drop shadow beneath what is drawn so far."""
        a = self.img.getchannel("A")
        sh = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        sh.putalpha(a.point(lambda v: v * alpha // 255))
        sh = sh.filter(ImageFilter.GaussianBlur(blur * K))
        out = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        out.paste(sh, (int(offset[0] * K), int(offset[1] * K)))
        out.alpha_composite(self.img)
        self.img = out

    def clip(self, shape):
        """Keep only what lies inside the opaque part of another Art."""
        alpha = np.minimum(np.array(self.img.getchannel("A")), np.array(shape.img.getchannel("A")))
        self.img.putalpha(Image.fromarray(alpha))

    def final(self):
        """Scale down to the final size (premultiplied, no dark fringes)."""
        small = self.img.convert("RGBa").resize((self.w * SCALE, self.h * SCALE), Image.LANCZOS)
        return small.convert("RGBA")


def word_button(w, h, label, top, bottom, edge, role="display", size=None, text_col="#ffffff"):
    a = Art(w, h)
    r = h / 2.4
    a.rect((1, 3, w - 1, h - 1), fill=shade(edge, 0.8), radius=r)
    a.gradient((1, 1, w - 1, h - 4), top, bottom, radius=r)
    a.rect((1, 1, w - 1, h - 4), outline=edge, width=2.5, radius=r)
    a.rect((8, 4, w - 8, h * 0.42), fill=rgba("#ffffff", 60), radius=r * 0.6)
    size = size or h * 0.55
    a.fit_text((w / 2, h / 2 - 1), label, role, size, w - 24, text_col, stroke=2, stroke_fill=shade(edge, 0.7))
    return a.final()


def save(img, name, folder=IMAGES):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    if img.mode != "RGBA":
        img = img.convert("RGBA")
    img.save(path, optimize=True)
    return path


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rng(seed):
    return np.random.default_rng(seed)
