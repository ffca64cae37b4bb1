#!/usr/bin/env python3
"""Packs one folder of pictures into a single file the page fetches as a whole.

    pack_pictures.py [--zopflipng PROGRAM | --optipng PROGRAM] SOURCE_DIR FOLDER_NAME OUT

FOLDER_NAME is images, images@2x, images@4x, or an atlas folder images@Nx/atlas (N = 1, 2, 4),
whose atlas.txt is packed with its pages.
The file is a 4-byte little-endian length, that many bytes of JSON
({"folder": FOLDER_NAME, "files": [[name, start, end], ...]}, offsets into the data that
follows), then the files' bytes one after the other. Only PNG files directly in SOURCE_DIR (and
an atlas folder's atlas.txt) are packed; their names must be plain (no folders, no dots at the
start). With --zopflipng or --optipng each picture is recompressed first: the same pixels in
fewer bytes (both are lossless; zopflipng's deflate is some 6 % smaller than optipng's, and
slower; where PIL is installed each result is checked to hold the source's pixels). The source
files stay as
they are; the recompressed ones are kept in OUT.cache/ by the source's SHA-256, so a picture
that did not change is not recompressed again.
"""
import hashlib
import concurrent.futures
import json
import os
import re
import struct
import subprocess
import sys

try:  # checks that the recompressed pictures keep every pixel, where PIL is there
    from PIL import Image
except ImportError:
    Image = None


def fail(message, status=1):
    print(f"pack_pictures: {message}", file=sys.stderr)
    sys.exit(status)


def same_pixels(a, b):
    """Whether two PNG files hold the same size and RGBA pixels (true where PIL is missing)."""
    if Image is None:
        return True
    with Image.open(a) as x, Image.open(b) as y:
        return x.size == y.size and x.convert("RGBA").tobytes() == y.convert("RGBA").tobytes()


def recompress(tool, program, source, names, cache):
    os.makedirs(cache, exist_ok=True)

    def one(name):
        path = os.path.join(source, name)
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        out = os.path.join(cache, f"{digest}.{tool}.png")
        if os.path.isfile(out):
            return out
        tmp = out + ".tmp.png"
        if os.path.exists(tmp):
            os.remove(tmp)
        if tool == "zopflipng":
            command = [program, "-y", path, tmp]
        else:
            command = [program, "-quiet", "-o2", "-out", tmp, path]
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
    tool = program = None
    if len(argv) >= 3 and argv[1] in ("--zopflipng", "--optipng"):
        tool, program = argv[1][2:], argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) != 4:
        fail(__doc__.strip(), 2)
    source, folder, out = argv[1:]
    if not re.fullmatch(r"images(@[24]x)?|images@[124]x/atlas", folder):
        fail(f"not a picture folder name: {folder!r}", 2)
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
    if tool:
        pngs = [n for n in names if n.endswith(".png")]
        paths.update(recompress(tool, program, source, pngs, out + ".cache"))
    files, blobs, offset = [], [], 0
    for name in names:
        with open(paths[name], "rb") as f:
            data = f.read()
        files.append([name, offset, offset + len(data)])
        blobs.append(data)
        offset += len(data)
    header = json.dumps({"folder": folder, "files": files}, separators=(",", ":")).encode()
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
