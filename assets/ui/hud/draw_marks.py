#!/usr/bin/env python3
"""Draws the HUD's aim and hit feedback into this folder (PNG, RGBA): the crosshair, the hit
marker, the kill marker, the damage indicator's eight arcs (danio_0 in front, then clockwise
every 45 degrees: danio_2 on the right, danio_4 behind, danio_6 on the left) and the blood
vignette at the screen's edges.

Uses the menu's picture helper (plain Python, zlib only). Run it again after changing a
drawing:  python3 draw_marks.py
"""
import math
import os
import random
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


def mira(name):
    """The crosshair: four short ticks on the diagonals around an open centre, 2 pixels per
    canvas unit of its 36-unit square. A zombie is an upright shape: ticks above and below
    the centre would lie on its head and legs at 20 m, diagonal ones beside it; the open
    centre (24 units across, 36 pixels on a 1080-line phone) is wider than its shoulders."""
    size = 72
    p = Picture(size, size)
    c = size / 2
    r0, r1, width = 24, 35, 3.5
    for angle in (45, 135, 225, 315):
        tick(p, c, c, angle, r0 - 1, r1 + 1, width + 2, (0, 0, 0, 130))  # dark edge: reads on a lit wall
    for angle in (45, 135, 225, 315):
        tick(p, c, c, angle, r0, r1, width, (255, 255, 255, 255))
    p.save(name)


def vineta(name):
    """The blood at the screen's edges when a hit is taken, stretched over the whole screen:
    clear over the middle (the view, the crosshair and the damage arcs stay readable), then
    a mottled dark red thickening towards the edges and corners. The HUD sets its strength
    by the damage taken."""
    w, h = 256, 144
    p = Picture(w, h)
    ss = draw_icons.SS
    rng = random.Random(27)
    blots = [(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(8, 26), rng.uniform(0.15, 0.35)) for _ in range(60)]
    for Y in range(p.H):
        y = (Y + 0.5) / ss
        ny = (y - h / 2) / (h / 2)
        row = p.px[Y]
        for X in range(p.W):
            x = (X + 0.5) / ss
            nx = (x - w / 2) / (w / 2)
            e = math.sqrt(nx * nx * 0.8 + ny * ny * 1.1)
            t = min(max((e - 0.62) / 0.62, 0.0), 1.0)
            t = t * t * (3 - 2 * t)
            if t <= 0:
                continue
            mottle = 0.0
            for bx, by, br, bk in blots:
                dx, dy = x - bx, y - by
                d2 = dx * dx + dy * dy
                if d2 < br * br:
                    mottle += bk * (1 - d2 / (br * br))
            a = min(1.0, t * (0.78 + mottle))
            i = X * 4
            row[i:i + 4] = [int(118 + 50 * t), int(4 + 6 * mottle), 4, int(255 * a)]
    p.save(name)


def main():
    mira("mira.png")
    vineta("sangre.png")
    cross("marca_impacto.png", 64, 9, 25, 4, (255, 255, 255, 255))
    cross("marca_muerte.png", 96, 12, 40, 7, (255, 48, 32, 255))
    for k in range(8):
        arc("danio_%d.png" % k, 45 * k)


if __name__ == "__main__":
    main()
