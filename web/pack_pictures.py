#!/usr/bin/env python3
"""Packs one folder of pictures into a single file the page fetches as a whole.

    pack_pictures.py [--optipng PROGRAM] SOURCE_DIR FOLDER_NAME OUT

The file is a 4-byte little-endian length, that many bytes of JSON
({"folder": FOLDER_NAME, "files": [[name, start, end], ...]}, offsets into the data that
follows), then the files' bytes one after the other. Only PNG files directly in SOURCE_DIR are
packed; their names must be plain (no folders, no dots at the start). With --optipng each
picture is recompressed first (the same pixels in fewer bytes: optipng is lossless); the source
files stay as they are.
"""
import concurrent.futures
import json
import os
import re
import struct
import subprocess
import sys
import tempfile


def fail(message, status=1):
    print(f"pack_pictures: {message}", file=sys.stderr)
    sys.exit(status)


def recompress(optipng, source, names, work):
    def one(name):
        out = os.path.join(work, name)
        done = subprocess.run([optipng, "-quiet", "-o2", "-out", out, os.path.join(source, name)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 or not os.path.isfile(out):
            fail(f"optipng failed on {name}: {done.stderr.strip()}")
        return out

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return dict(zip(names, pool.map(one, names)))


def main(argv):
    optipng = None
    if len(argv) >= 3 and argv[1] == "--optipng":
        optipng = argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) != 4:
        fail(__doc__.strip(), 2)
    source, folder, out = argv[1:]
    if not re.fullmatch(r"images(@[24]x)?", folder):
        fail(f"not a picture folder name: {folder!r}", 2)
    names = sorted(n for n in os.listdir(source) if n.endswith(".png"))
    if not names:
        fail(f"no pictures in {source}")
    for name in names:
        if not re.fullmatch(r"[A-Za-z0-9_][A-Za-z0-9_.-]*", name):
            fail(f"unexpected file name {name!r}")
    with tempfile.TemporaryDirectory() as work:
        paths = {n: os.path.join(source, n) for n in names}
        if optipng:
            paths = recompress(optipng, source, names, work)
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
