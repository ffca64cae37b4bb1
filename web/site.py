#!/usr/bin/env python3
"""Finishes the browser site once the game and its pictures packs are built.

    site.py SITE_DIR WEB_DIR ICONS_DIR

Into SITE_DIR (which already holds coffeeshop.js, .wasm, .data and the pictures packs) it writes
the page (index.html), status.js with this build's file sizes (those of coffeeshop.wasm.gz and
coffeeshop.data.gz too, which the page fetches and inflates itself), the web app manifest with its
icons (the desktop icons of 256 and 512 pixels in ICONS_DIR; the page's own is the 32 pixel one), and sw.js with this build's
version and the SHA-256 of every file it keeps. Beside each file a server may send compressed it
writes NAME.gz and NAME.br (where that saves at least 3 %), for servers that send such files as
they are (e.g. nginx's gzip_static and brotli_static); stale ones are removed.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# The files the game itself loads, made by the build before this step.
GAME = ["coffeeshop.js", "coffeeshop.wasm", "coffeeshop.data"]
# The pictures packs: PNG, and lossless WebP where the build had cwebp (web/pack_pictures.py).
PACKS = ["pictures@1x.pack", "pictures@2x.pack", "pictures@1x.webp.pack", "pictures@2x.webp.pack"]
# The game's files the page fetches as NAME.gz where the site has it, and inflates itself.
INFLATED_BY_PAGE = ["coffeeshop.wasm", "coffeeshop.data"]
ICON_SIZES = [32, 256, 512]  # the page's own icon, and the manifest's two


def fail(message):
    print(f"site.py: {message}", file=sys.stderr)
    sys.exit(1)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def substitute(text, line, value, source):
    """The one line `line` of `text` with its null replaced by `value` as JSON."""
    if text.count(line) != 1:
        fail(f"{source} must hold the line {line!r} exactly once")
    return text.replace(line, line.replace("null", json.dumps(value, sort_keys=True)))


def compressed(path, data):
    """(gzip, brotli) forms of the file; brotli None where the brotli program is missing."""
    zopfli = shutil.which("zopfli")
    if zopfli:
        gz = subprocess.run([zopfli, "-c", path], capture_output=True, check=True).stdout
    else:
        gz = gzip.compress(data, 9, mtime=0)
    br = None
    brotli = shutil.which("brotli")
    if brotli:
        br = subprocess.run([brotli, "-c", "-q", "11", "-"], input=data, capture_output=True,
                            check=True).stdout
    return gz, br


def twin(site, stamps, name):
    """Writes NAME.gz and NAME.br beside the file where they save at least 3 %, removes stale ones."""
    path = os.path.join(site, name)
    data = read(path)
    digest = hashlib.sha256(data).hexdigest()
    stamp = os.path.join(stamps, name + ".sha256")
    twins = [path + ".gz", path + ".br"]
    if os.path.isfile(stamp) and read(stamp).decode() == digest:
        return
    for twin_path in twins:
        if os.path.exists(twin_path):
            os.remove(twin_path)
    # Pictures hardly shrink: a quick try first spares the slow encoders.
    if len(gzip.compress(data, 6)) > len(data) * 0.97:
        gz, br = None, None
    else:
        gz, br = compressed(path, data)
    for twin_path, body in zip(twins, (gz, br)):
        if body is not None and len(body) <= len(data) * 0.97:
            write(twin_path, body)
    os.makedirs(os.path.dirname(stamp), exist_ok=True)
    write(stamp, digest.encode())


def main(argv):
    if len(argv) != 4:
        fail(__doc__.strip())
    site, web, icons = argv[1:]
    for name in GAME:
        if not os.path.isfile(os.path.join(site, name)):
            fail(f"{name} is missing from {site}: build coffeeshop_web first")
    packs = [p for p in PACKS if os.path.isfile(os.path.join(site, p))]
    if "pictures@1x.pack" not in packs:
        fail(f"pictures@1x.pack is missing from {site}")

    # The page's own files.
    shutil.copyfile(os.path.join(web, "index.html"), os.path.join(site, "index.html"))
    shutil.copyfile(os.path.join(web, "manifest.webmanifest"),
                    os.path.join(site, "manifest.webmanifest"))
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    for size in ICON_SIZES:
        icon = os.path.join(icons, f"{size}x{size}.png")
        if not os.path.isfile(icon):
            fail(f"no {icon}")
        shutil.copyfile(icon, os.path.join(site, "icons", f"{size}x{size}.png"))

    # Compressed twins, made again only when their file changed (stamps beside the site). The
    # game's own come first: the page fetches coffeeshop.wasm.gz and coffeeshop.data.gz itself,
    # so status.js names their sizes and the service worker their hashes.
    stamps = os.path.join(os.path.dirname(os.path.abspath(site)), "site-compressed")
    for name in GAME:
        twin(site, stamps, name)
    fetched_gz = [n + ".gz" for n in INFLATED_BY_PAGE if os.path.isfile(os.path.join(site, n + ".gz"))]

    sizes = {n: os.path.getsize(os.path.join(site, n)) for n in GAME + fetched_gz + packs}
    status = read(os.path.join(web, "status.js")).decode()
    status = substitute(status, "var COFFEESHOP_BUILD = null;", {"sizes": sizes}, "status.js")
    write(os.path.join(site, "status.js"), status.encode())

    # What the service worker keeps: on install the page, the game's script, and the manifest with
    # the icons a browser shows (which it asks for again offline); the program and the data in the
    # form the page fetched them, the pictures pack and the largest icon as they are used.
    core = ["index.html", "status.js", "coffeeshop.js", "manifest.webmanifest",
            "icons/32x32.png", "icons/256x256.png"]
    kept = core + INFLATED_BY_PAGE + fetched_gz + packs + ["icons/512x512.png"]
    files = {n: hashlib.sha256(read(os.path.join(site, n))).hexdigest() for n in kept}
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    worker = read(os.path.join(web, "sw.js")).decode()
    worker = substitute(worker, "const BUILD = null;",
                        {"version": version, "files": files, "core": core}, "sw.js")
    write(os.path.join(site, "sw.js"), worker.encode())

    for name in core + packs + ["sw.js"]:
        if name not in GAME:
            twin(site, stamps, name)
    print(f"site.py: build {version}, {len(kept)} files kept for offline play")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
