#!/usr/bin/env python3
"""Draws the HUD's hit feedback into this folder (PNG, RGBA): the hit marker, the kill
marker and the damage indicator's eight arcs (danio_0 in front, then clockwise every 45
degrees: danio_2 on the right, danio_4 behind, danio_6 on the left).

Uses the menu's picture helper (plain Python, zlib only). Run it again after changing a
drawing:  python3 draw_marks.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "menu"))
import draw_icons  # noqa: E402

draw_icons.HERE = HERE  # Picture.save writes beside this script
Picture = draw_icons.Picture


def tick(p, cx, cy, angle, r0, r1, width, color):
    """A bar from radius r0 to r1 along `angle` (degrees, clockwise from up)."""
    a = math.radians(angle)
    dx, dy = math.sin(a), -math.cos(a)
    nx, ny = -dy * width / 2, dx * width / 2
    p.poly([(cx + dx * r0 + nx, cy + dy * r0 + ny), (cx + dx * r1 + nx, cy + dy * r1 + ny),
            (cx + dx * r1 - nx, cy + dy * r1 - ny), (cx + dx * r0 - nx, cy + dy * r0 - ny)], color)


def cross(name, size, r0, r1, width, color):
    p = Picture(size, size)
    c = size / 2
    for angle in (45, 135, 225, 315):
        tick(p, c, c, angle, r0 - 1.5, r1 + 1.5, width + 3, (0, 0, 0, 150))  # dark edge: reads on any sky
    for angle in (45, 135, 225, 315):
        tick(p, c, c, angle, r0, r1, width, color)
    p.save(name)


def arc(name, direction):
    """An arc of the ring around the crosshair, centred on `direction` (degrees, clockwise
    from up), fading towards its ends."""
    size = 256
    p = Picture(size, size)
    c = size / 2
    r_out, r_in = 124, 100
    span, steps = 56, 28
    for i in range(steps):
        a0 = direction - span / 2 + span * i / steps
        a1 = a0 + span / steps + 0.4
        mid = abs((i + 0.5) / steps - 0.5) * 2  # 0 in the middle, 1 at the ends
        alpha = int(235 * (1 - mid * mid))
        pts = []
        for a, r in ((a0, r_out), (a1, r_out), (a1, r_in), (a0, r_in)):
            t = math.radians(a)
            pts.append((c + r * math.sin(t), c - r * math.cos(t)))
        p.poly(pts, (220, 24, 18, alpha))
    p.save(name)


def main():
    cross("marca_impacto.png", 64, 9, 25, 4, (255, 255, 255, 255))
    cross("marca_muerte.png", 96, 12, 40, 7, (255, 48, 32, 255))
    for k in range(8):
        arc("danio_%d.png" % k, 45 * k)


if __name__ == "__main__":
    main()
