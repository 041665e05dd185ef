#!/usr/bin/env python3
"""Writes the flat pictures and the placeholder click sound of the shared-layer tests."""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, pixel):
    """An RGBA picture; pixel(x, y) gives the colour, y counted from the top row."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def flat(width, height, colour):
    return png(width, height, lambda x, y: colour)


def ring(width, height, border, colour):
    """Opaque edges, a clear inside: a frame that shows what lies under it."""
    def pixel(x, y):
        inside = border <= x < width - border and border <= y < height - border
        return (0, 0, 0, 0) if inside else colour
    return png(width, height, pixel)


PICTURES = {
    "studio/ui/studio_ui/popup/popup_bg.png": flat(480, 360, (240, 230, 250, 255)),
    "studio/ui/studio_ui/popup/btn_yes.png": flat(160, 80, (60, 200, 90, 255)),
    "studio/ui/studio_ui/popup/btn_no.png": flat(160, 80, (220, 70, 60, 255)),
    "studio/ui/studio_ui/common/home.png": flat(90, 90, (250, 180, 40, 255)),
    "studio/ui/studio_ui/common/music_on.png": flat(90, 90, (40, 160, 250, 255)),
    "studio/ui/studio_ui/common/music_off.png": flat(90, 90, (120, 120, 120, 255)),
    "studio/ui/studio_ui/common/rate.png": flat(90, 90, (250, 90, 160, 255)),
    "studio/ui/studio_ui/common/more.png": flat(90, 90, (140, 90, 250, 255)),
    "studio/ui/studio_ui/common/map.png": flat(90, 90, (90, 200, 120, 255)),
    "studio/ui/studio_ui/common/menu_open.png": flat(90, 90, (250, 250, 120, 255)),
    "studio/ui/studio_ui/common/menu_folded.png": flat(90, 90, (200, 200, 60, 255)),
    "studio/ui/studio_ui/show/show_frame.png": ring(200, 300, 10, (200, 40, 40, 255)),
    "studio/ui/studio_ui/show/mail_1.png": flat(60, 60, (10, 100, 250, 255)),
    "studio/ui/studio_ui/show/mail_2.png": flat(60, 60, (20, 110, 240, 255)),
    "studio/ui/studio_ui/show/mail_3.png": flat(60, 60, (30, 120, 230, 255)),
    "studio/ui/studio_ui/show/mail_4.png": flat(60, 60, (40, 130, 220, 255)),
    "photo/photo.png": flat(120, 200, (40, 200, 40, 255)),
}


def main():
    for name, data in PICTURES.items():
        path = HERE / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    sound = HERE / "sound/ui/button_common2.mp3"
    sound.parent.mkdir(parents=True, exist_ok=True)
    sound.write_bytes(b"placeholder sound for the shared-layer tests\n")


if __name__ == "__main__":
    main()
