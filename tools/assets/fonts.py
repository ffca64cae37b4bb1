"""Copies the free fonts the game uses into assets/fonts and writes fontmap.txt.

The fonts come from Debian packages (see REQUIRED below). When a package is
missing but the committed copy in assets/fonts is already there, that copy is
kept, so the rest of the pack can still be regenerated.
"""
import os
import shutil
import sys

from art import FONTS

# (font name used by the game, file, source path, package, licence files)
REQUIRED = [
    ("Marker Felt", "eurof75.ttf",
     "/usr/share/fonts/truetype/eurofurence/eurof75.ttf", "fonts-eurofurence",
     [("/usr/share/doc/fonts-eurofurence/copyright", "eurofurence.LICENSE.txt")]),
    ("Arial Rounded MT Bold", "Comfortaa-Bold.ttf",
     "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa",
     [("/usr/share/doc/fonts-comfortaa/copyright", "comfortaa.LICENSE.txt"),
      ("/usr/share/doc/fonts-comfortaa/OFL.txt.gz", "comfortaa.OFL.txt")]),
    ("Menu Default", "LeckerliOne-Regular.ttf",
     "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf", "fonts-leckerli-one",
     [("/usr/share/doc/fonts-leckerli-one/copyright", "leckerli-one.LICENSE.txt")]),
]


def copy_file(src, dst):
    if src.endswith(".gz"):
        import gzip
        with gzip.open(src, "rb") as f:
            data = f.read()
        with open(dst, "wb") as f:
            f.write(data)
    else:
        shutil.copyfile(src, dst)


def main():
    os.makedirs(FONTS, exist_ok=True)
    missing = []
    for name, fname, src, pkg, licences in REQUIRED:
        dst = os.path.join(FONTS, fname)
        if os.path.exists(src):
            copy_file(src, dst)
            for lsrc, ldst in licences:
                copy_file(lsrc, os.path.join(FONTS, ldst))
        elif not os.path.exists(dst):
            missing.append(pkg)
    if missing:
        sys.exit("missing font packages: apt-get install -y " + " ".join(missing))

    lines = [
        "# Font names used by the game -> TrueType files in this folder.",
        "# Licences: see the *.LICENSE.txt files beside the fonts (all SIL OFL 1.1).",
    ]
    lines += ["%s = %s" % (name, fname) for name, fname, *_ in REQUIRED]
    with open(os.path.join(FONTS, "fontmap.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
