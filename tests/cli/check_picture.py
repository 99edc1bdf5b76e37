#!/usr/bin/python3
"""Checks a route map that trasor-cli wrote; prints what is wrong and exits 1, else exits 0.

check_picture.py FILE.svg LEGEND STOPS   well-formed XML whose <text> elements hold LEGEND, and
                                         whose stop numbers (the bold numbers; rack labels are
                                         of normal weight) are 1..STOPS, each exactly once
check_picture.py FILE.png WIDTH          a PNG WIDTH pixels wide, taller than 100 pixels, whose
                                         pixels are not all one colour
"""
import struct
import sys
import xml.etree.ElementTree as ET
import zlib


def check_svg(path, legend, stops):
    tree = ET.parse(path)
    parent = {child: node for node in tree.iter() for child in node}
    texts = []
    for e in tree.iter():
        if e.tag.endswith("}text") or e.tag == "text":
            weight = e.get("font-weight") or parent.get(e, e).get("font-weight") or "400"
            texts.append(("".join(e.itertext()).strip(), int(weight) >= 600))
    if legend not in [text for text, _ in texts]:
        return f"no text element reads {legend!r}"
    numbers = sorted(int(text) for text, bold in texts if bold and text.isdigit())
    if numbers != list(range(1, int(stops) + 1)):
        return f"stop numbers {numbers}, expected 1..{stops} each once"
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
