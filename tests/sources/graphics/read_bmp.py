#!/usr/bin/python3
"""Reads a screen image as an outside program would and prints what it sees: the mode and the
size, the 16 palette colours as red green blue, and every pixel's palette index in hex, rows
from the top."""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as img:
    img.load()
    print(img.mode, img.size[0], img.size[1])
    print(" ".join(str(v) for v in img.getpalette()[:48]))
    print("".join(f"{v:x}" for v in img.getdata()))
    if len(sys.argv) > 2:
        img.convert("RGB").save(sys.argv[2])
