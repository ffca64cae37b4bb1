#!/usr/bin/env python3
"""Packs one folder of pictures into a single file the page fetches as a whole.

    pack_pictures.py [--zopflipng PROGRAM | --optipng PROGRAM | --webp CWEBP] [--cache DIR]
                     SOURCE_DIR FOLDER_NAME OUT

FOLDER_NAME is images, images@2x, images@4x, or an atlas folder images@Nx/atlas (N = 1, 2, 4),
whose atlas.txt is packed with its pages.
The file is a 4-byte little-endian length, that many bytes of JSON
({"folder": FOLDER_NAME, "files": [[name, start, end], ...]}, offsets into the data that
follows), then the files' bytes one after the other. Only PNG files directly in SOURCE_DIR (and
an atlas folder's atlas.txt) are packed; their names must be plain (no folders, no dots at the
start). With --zopflipng or --optipng each picture is recompressed first: the same pixels in
fewer bytes (both are lossless; zopflipng's deflate is some 6 % smaller than optipng's, and
slower; where PIL is installed each result is checked to hold the source's pixels).

With --webp each picture is stored as lossless WebP instead (cwebp -lossless -exact, which keeps
the colour under fully transparent pixels too), some 30 % smaller than zopflipng's PNG. The
header then says "pictures": "webp", and each picture's entry is
[name, start, end, width, height, adler]: the PNG name the game reads, the WebP's place, the
picture's size in pixels and the Adler-32 of its rows as a PNG without filters holds them (each
row a 0 byte, then its RGBA pixels), by which the page checks that the browser decoded every
pixel exactly before it hands the game the picture. PIL with WebP must be installed: each WebP is
checked to decode to the source's pixels.

The source files stay as they are; the recompressed ones are kept in DIR (default OUT.cache/) by
the source's SHA-256, so a picture that did not change is not recompressed again.
"""
import hashlib
import concurrent.futures
import json
import os
import re
import struct
import subprocess
import sys
import zlib

try:  # checks that the recompressed pictures keep every pixel, where PIL is there
    from PIL import Image, features
except ImportError:
    Image = None


def fail(message, status=1):
    print(f"pack_pictures: {message}", file=sys.stderr)
    sys.exit(status)


def rgba(path):
    with Image.open(path) as im:
        return im.size, im.convert("RGBA").tobytes()


def same_pixels(a, b):
    """Whether two pictures hold the same size and RGBA pixels (true where PIL is missing)."""
    if Image is None:
        return True
    return rgba(a) == rgba(b)


def unfiltered_adler(size, pixels):
    """The Adler-32 of the rows as a PNG without filters holds them: a 0 byte before each row."""
    width, height = size
    stride = width * 4
    adler = 1
    for y in range(height):
        adler = zlib.adler32(b"\0", adler)
        adler = zlib.adler32(pixels[y * stride:(y + 1) * stride], adler)
    return adler


def recompress(tool, program, source, names, cache):
    os.makedirs(cache, exist_ok=True)
    suffix = "webp" if tool == "webp" else f"{tool}.png"

    def one(name):
        path = os.path.join(source, name)
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        out = os.path.join(cache, f"{digest}.{suffix}")
        if os.path.isfile(out):
            return out
        tmp = f"{out}.tmp.{suffix}"
        if os.path.exists(tmp):
            os.remove(tmp)
        if tool == "zopflipng":
            command = [program, "-y", path, tmp]
        elif tool == "optipng":
            command = [program, "-quiet", "-o2", "-out", tmp, path]
        else:
            command = [program, "-quiet", "-lossless", "-exact", "-z", "9", "-metadata", "none",
                       path, "-o", tmp]
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 or not os.path.isfile(tmp):
            fail(f"{tool} failed on {name}: {done.stderr.strip()}")
        if not same_pixels(path, tmp):
            os.remove(tmp)
            fail(f"{tool} changed the pixels of {name}")
        os.replace(tmp, out)
        return out

    # As many at once as the build's JOBS allows, else one per core.
    jobs = int(os.environ.get("JOBS", "0") or 0) or os.cpu_count() or 2
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return dict(zip(names, pool.map(one, names)))


def main(argv):
    tool = program = cache = None
    args = argv[1:]
    while len(args) >= 2 and args[0] in ("--zopflipng", "--optipng", "--webp", "--cache"):
        if args[0] == "--cache":
            cache = args[1]
        elif tool:
            fail("give one of --zopflipng, --optipng and --webp", 2)
        else:
            tool, program = args[0][2:], args[1]
        args = args[2:]
    if len(args) != 3:
        fail(__doc__.strip(), 2)
    source, folder, out = args
    if not re.fullmatch(r"images(@[24]x)?|images@[124]x/atlas", folder):
        fail(f"not a picture folder name: {folder!r}", 2)
    if tool == "webp" and (Image is None or not features.check("webp")):
        fail("--webp needs PIL with WebP (Debian's python3-pil) to check every picture", 2)
    names = sorted(n for n in os.listdir(source) if n.endswith(".png"))
    if not names:
        fail(f"no pictures in {source}")
    # An atlas folder: its pages and the map of names to places.
    if folder.endswith("/atlas"):
        if not os.path.isfile(os.path.join(source, "atlas.txt")):
            fail(f"no atlas.txt in {source}")
        names.append("atlas.txt")
    for name in names:
        if not re.fullmatch(r"[A-Za-z0-9_][A-Za-z0-9_.-]*", name):
            fail(f"unexpected file name {name!r}")
    paths = {n: os.path.join(source, n) for n in names}
    pngs = [n for n in names if n.endswith(".png")]
    if tool:
        paths.update(recompress(tool, program, source, pngs, cache or out + ".cache"))
    files, blobs, offset = [], [], 0
    for name in names:
        with open(paths[name], "rb") as f:
            data = f.read()
        entry = [name, offset, offset + len(data)]
        if tool == "webp" and name in pngs:
            size, pixels = rgba(os.path.join(source, name))
            entry += [size[0], size[1], unfiltered_adler(size, pixels)]
        files.append(entry)
        blobs.append(data)
        offset += len(data)
    header = {"folder": folder, "files": files}
    if tool == "webp":
        header["pictures"] = "webp"
    header = json.dumps(header, separators=(",", ":")).encode()
    tmp = out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(struct.pack("<I", len(header)))
        f.write(header)
        for data in blobs:
            f.write(data)
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
