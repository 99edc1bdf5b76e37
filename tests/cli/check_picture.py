#!/usr/bin/python3
"""Checks a route map that trasor-cli wrote; prints what is wrong and exits 1, else exits 0.

check_picture.py FILE.svg LEGEND STOPS   well-formed XML whose <text> elements hold LEGEND and
                                         at least STOPS numbers (the numbered stops)
check_picture.py FILE.png WIDTH          a PNG WIDTH pixels wide, taller than 100 pixels, whose
                                         pixels are not all one colour
"""
import struct
import sys
import xml.etree.ElementTree as ET
import zlib


def check_svg(path, legend, stops):
    texts = ["".join(e.itertext()).strip() for e in ET.parse(path).iter()
             if e.tag.endswith("}text") or e.tag == "text"]
    if legend not in texts:
        return f"no text element reads {legend!r}"
    numbers = [t for t in texts if t.isdigit()]
    if len(numbers) < int(stops):
        return f"{len(numbers)} numbers, expected at least {stops}"
    return None


def check_png(path, width):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "no PNG signature"
    w, h, depth, colour = struct.unpack(">IIBB", data[16:26])
    if w != int(width) or h <= 100:
        return f"size {w}x{h}, expected width {width}"
    chunks, at = [], 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            chunks.append(data[at + 8:at + 8 + length])
        at += 12 + length
    pixels = zlib.decompress(b"".join(chunks))
    # Past the filter byte of each row, the first row's colour is white paper; a map has more.
    stride = len(pixels) // h
    if all(pixels[r * stride + 1:(r + 1) * stride] == pixels[1:stride] for r in range(h)):
        return "every row of pixels is the same: the picture is blank"
    return None


def main():
    path = sys.argv[1]
    problem = check_svg(path, *sys.argv[2:4]) if path.endswith(".svg") else check_png(path, sys.argv[2])
    if problem:
        print(f"{path}: {problem}")
        return 1
    return 0


sys.exit(main())
