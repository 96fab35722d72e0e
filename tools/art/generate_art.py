#!/usr/bin/env python3
"""Writes the game's SVG art under assets/Art from the templates in this folder.

The written files are committed and are the source of truth: an artist may replace any one of them.
Run again after changing a template; files of this generator are overwritten, others are left alone.
Usage: tools/art/generate_art.py [--out assets/Art]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import biomes  # noqa: E402
from svgkit import Writer  # noqa: E402

MODULES = [biomes]
for optional in ("characters", "weapons", "effects", "glyphs", "cash"):
    try:
        MODULES.append(__import__(optional))
    except ImportError:
        pass


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Art"))
    args = parser.parse_args()
    writer = Writer(os.path.normpath(args.out))
    for module in MODULES:
        module.generate(writer)
    print("wrote %d files under %s" % (len(writer.written), writer.root))


if __name__ == "__main__":
    main()
