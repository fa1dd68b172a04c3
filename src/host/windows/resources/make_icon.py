#!/usr/bin/env python3
"""Writes the program's icon: one .ico with ten sizes of a gold ring on navy.

Drawn here rather than committed as a binary, so the picture is reviewable.
Usage: make_icon.py OUT.ico
"""
import math
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 96, 128, 256)
NAVY = (0x0B, 0x16, 0x2C)
GOLD = (0xD4, 0xAF, 0x37)


def coverage(distance):
    """Anti-aliased edge: 1 inside, 0 outside, a one-pixel ramp between."""
    return max(0.0, min(1.0, 0.5 - distance))


def pixel(x, y, size):
    """RGBA at pixel (x, y) of a size × size icon."""
    c = (size - 1) / 2.0
    dx, dy = x - c, y - c
    # Rounded square background.
    half, radius = size / 2.0 - 0.5, size * 0.22
    qx, qy = max(abs(dx) - (half - radius), 0.0), max(abs(dy) - (half - radius), 0.0)
    background = coverage(math.hypot(qx, qy) - radius)
    # Gold ring with a filled dot in the middle.
    r = math.hypot(dx, dy)
    ring = coverage(abs(r - size * 0.30) - size * 0.07)
    dot = coverage(r - size * 0.11)
    gold = max(ring, dot)
    rgb = tuple(round(n * (1 - gold) + g * gold) for n, g in zip(NAVY, GOLD))
    return rgb + (round(255 * background),)


def dib(size):
    """32-bit bottom-up bitmap with an all-clear AND mask, as .ico entries hold them."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(size)):
        row = bytearray()
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    mask_row = b"\0" * (((size + 31) // 32) * 4)
    return header + b"".join(rows) + mask_row * size


def png(size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(
        b"\0" + b"".join(bytes(pixel(x, y, size)) for x in range(size)) for y in range(size)
    )
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main(out):
    images = [png(s) if s == 256 else dib(s) for s in SIZES]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, image in zip(SIZES, images):
        side = 0 if size == 256 else size
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(out, "wb") as f:
        f.write(directory + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1])
