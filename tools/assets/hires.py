"""Draws the pictures of assets/images again at 2x and 4x into OUT/images@2x and OUT/images@4x.

    python3 hires.py [--atlas] OUT [SCALE...]        (on Windows: py -3 hires.py ...)

The same names and layout as the 1x pictures, 2 or 4 pixels per point, each scale checked against
the 1x pictures (check_scale.py) before it replaces what OUT held. Only the pictures: sounds,
fonts and texts do not depend on the scale. Runs with any Python 3 that has PIL and numpy, on any
system: the desktop build calls it through hires.sh, the Android build's drawScaledImages task
with the Python it finds on the PATH. With --atlas it also packs the atlas pages (atlas.py) of
the 1x pictures into OUT/images@1x/atlas and of each scale drawn into OUT/images@Nx/atlas, as the
desktop build packs them, for a build (the APK) that has no step of its own for them. Exit status 0 when every scale was drawn, 1 when one
failed, 2 for wrong arguments or a Python without PIL or numpy.
"""
import concurrent.futures
import importlib.util
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES_1X = os.path.join(HERE, "..", "..", "assets", "images")
# sheets, minigame_art and shop_art draw independent pictures; ui_art puts together pictures
# they make, and check_scale compares the result with the 1x pictures.
INDEPENDENT = ("sheets.py", "minigame_art.py", "shop_art.py")
AFTER = ("ui_art.py", "check_scale.py")


def missing_modules():
    return [name for name in ("PIL", "numpy") if importlib.util.find_spec(name) is None]


def run(script, env):
    return subprocess.run([sys.executable, script], cwd=HERE, env=env).returncode == 0


def pack_atlas(images, scale, out_dir):
    command = [sys.executable, "atlas.py", images, str(scale), out_dir]
    if subprocess.run(command, cwd=HERE).returncode != 0:
        print("hires.py: packing the atlas pages at %dx failed" % scale, file=sys.stderr)
        return False
    return True


def one_scale(out, scale, atlas):
    final = os.path.join(out, "images@%dx" % scale)
    tmp = os.path.join(out, ".images@%dx.tmp" % scale)
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    env = dict(os.environ, COFFEESHOP_ART_SCALE=str(scale), COFFEESHOP_ART_OUT=tmp,
               PYTHONDONTWRITEBYTECODE="1")
    with concurrent.futures.ThreadPoolExecutor(len(INDEPENDENT)) as pool:
        drawn = list(pool.map(lambda script: run(script, env), INDEPENDENT))
    if not all(drawn):
        print("hires.py: drawing at %dx failed" % scale, file=sys.stderr)
        return False
    for script in AFTER:
        if not run(script, env):
            print("hires.py: %s failed at %dx" % (script, scale), file=sys.stderr)
            return False
    shutil.rmtree(final, ignore_errors=True)
    os.replace(tmp, final)
    return not atlas or pack_atlas(final, scale, os.path.join(final, "atlas"))


def main(argv):
    atlas = "--atlas" in argv
    argv = [arg for arg in argv if arg != "--atlas"]
    if not argv or argv[0] in ("-h", "--help"):
        print("usage: hires.py [--atlas] OUT [SCALE...]   (SCALE: 2 and 4 unless given)",
              file=sys.stderr)
        return 2
    out, scales = argv[0], argv[1:] or ["2", "4"]
    for scale in scales:
        if scale not in ("2", "4"):
            print("hires.py: scale must be 2 or 4, not '%s'" % scale, file=sys.stderr)
            return 2
    missing = missing_modules()
    if missing:
        print("hires.py: %s lacks %s (Debian: apt-get install python3-pil python3-numpy; "
              "elsewhere: %s -m pip install pillow numpy)"
              % (sys.executable, " and ".join(missing), sys.executable), file=sys.stderr)
        return 2
    os.makedirs(out, exist_ok=True)
    out = os.path.abspath(out)
    with concurrent.futures.ThreadPoolExecutor(len(scales)) as pool:
        done = list(pool.map(lambda scale: one_scale(out, int(scale), atlas), scales))
    if atlas:
        done.append(pack_atlas(os.path.abspath(IMAGES_1X), 1, os.path.join(out, "images@1x", "atlas")))
    return 0 if all(done) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
