#!/usr/bin/env python3
"""Draws the flashlight button's icon, assets/ui/hud/linterna.png (128 x 128, white on
transparent, like the other HUD icons): a torch lying to the right with its beam.
Python 3 standard library only; run it again after editing."""
import math
import os
import struct
import zlib

SIZE = 128


def inside_polygon(x, y, points):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def coverage(x, y):
    """Alpha 0..1 of the icon at pixel centre (x, y), y down."""
    body = [(14, 54), (62, 54), (62, 74), (14, 74)]
    head = [(62, 46), (80, 38), (80, 90), (62, 82)]
    if inside_polygon(x, y, body) or inside_polygon(x, y, head):
        return 1.0
    # Three rays of light fanning out from the lens.
    for angle in (-24, 0, 24):
        a = math.radians(angle)
        dx, dy = x - 86, y - 64
        along = dx * math.cos(a) + dy * math.sin(a)
        across = -dx * math.sin(a) + dy * math.cos(a)
        if 4 < along < 38 and abs(across) < 3.2:
            return 0.9
    return 0.0


def main():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            # 4 x 4 samples per pixel for smooth edges.
            a = sum(coverage(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4) for sx in range(4) for sy in range(4)) / 16
            row += bytes([255, 255, 255, int(round(a * 255))])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "linterna.png")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
