#!/usr/bin/env python3
"""Writes the small PNG fixtures of the image codec tests: one file per colour type and depth."""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, extra=b"", interlace=0):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def pack_bits(values, depth):
    out, acc, bits = bytearray(), 0, 0
    for v in values:
        acc = (acc << depth) | v
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def adam7_rows(width, height, pixel):
    """Scanlines of the seven interlace passes, each pass's rows after one another."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    rows = []
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            row = b"".join(pixel(x, y) for x in range(x0, width, dx))
            if row:
                rows.append(row)
    return rows


def main():
    files = {
        # 1-bit grey, 4 x 2: black white black white / white black white black
        "gray1.png": png(4, 2, 1, 0, [pack_bits([0, 1, 0, 1], 1), pack_bits([1, 0, 1, 0], 1)]),
        "gray8.png": png(3, 1, 8, 0, [bytes([0, 128, 255])]),
        "gray_alpha.png": png(2, 1, 8, 4, [bytes([100, 255, 200, 50])]),
        # grey with a transparent grey level (0)
        "gray_trns.png": png(2, 1, 8, 0, [bytes([0, 255])], chunk(b"tRNS", struct.pack(">H", 0))),
        # palette: red opaque, green half transparent, blue fully transparent
        "palette.png": png(3, 1, 8, 3, [bytes([0, 1, 2])],
                           chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255])) + chunk(b"tRNS", bytes([255, 128, 0]))),
        "rgb16.png": png(2, 1, 16, 2, [struct.pack(">6H", 65535, 0, 0, 0, 0x8080, 65535)]),
        "rgba.png": png(2, 2, 8, 6, [bytes([255, 0, 0, 255, 0, 255, 0, 128]), bytes([0, 0, 255, 0, 10, 20, 30, 255])]),
        "rgb_trns.png": png(2, 1, 8, 2, [bytes([1, 2, 3, 9, 9, 9])], chunk(b"tRNS", struct.pack(">3H", 1, 2, 3))),
        "interlaced.png": png(8, 8, 8, 2, adam7_rows(8, 8, lambda x, y: bytes([x * 32, y * 32, 7])), interlace=1),
    }
    for name, data in files.items():
        (HERE / name).write_bytes(data)


if __name__ == "__main__":
    main()
