#!/usr/bin/env python3
"""Writes the small PNG fixtures of the game tests: hit masks, touch targets and guide cards."""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def rgba_png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), row 0 at the top."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    rows = [b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)]
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows))) +
            chunk(b"IEND", b""))


def write(path, data):
    target = HERE / path
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(data)


def mask_pixel(x, y):
    # An 8 x 4 hit mask: alpha 50 at (2, 1), 51 at (5, 1), an opaque corner at the bottom right and
    # nothing next to that corner, so that a read one row or column off lands on transparency.
    if (x, y) == (2, 1):
        return (10, 20, 30, 50)
    if (x, y) == (5, 1):
        return (40, 50, 60, 51)
    if (x, y) == (7, 3):
        return (200, 100, 0, 255)
    if y == 0:
        return (0, 0, 255, 255)
    return (0, 0, 0, 0)


write("shape_button/mask.png", rgba_png(8, 4, mask_pixel))
write("util/square.png", rgba_png(40, 20, lambda x, y: (255, 0, 255, 255)))
write("guide/content/guide/minigame_1.png", rgba_png(60, 40, lambda x, y: (255, 200, 0, 255)))
write("guide/content/guide/minigame_2.png", rgba_png(60, 50, lambda x, y: (0, 200, 255, 255)))
