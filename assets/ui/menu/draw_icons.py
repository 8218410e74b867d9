#!/usr/bin/env python3
"""Draws the main menu's pictures into this folder (PNG, RGBA): the coin, the lock, the
advert badge, the level thumbnails and the backdrop. The weapons' shop pictures and HUD
silhouettes are rendered from their models by tools/art/weapons.py (`make art`).

Plain Python (zlib only): shapes are filled span by span at 4x and averaged down, which
smooths their edges. Run it again after changing a drawing:  python3 draw_icons.py
"""
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling factor


class Picture:
    def __init__(self, w, h, background=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.W, self.H = w * SS, h * SS
        self.px = [list(background) * self.W for _ in range(self.H)]

    # -- spans --------------------------------------------------------------------------
    def _span(self, y, x0, x1, color):
        x0 = max(0, int(math.ceil(x0 - 0.5)))
        x1 = min(self.W, int(math.ceil(x1 - 0.5)))
        if x1 <= x0:
            return
        row = self.px[y]
        r, g, b, a = color
        if a >= 255:
            row[x0 * 4:x1 * 4] = [r, g, b, 255] * (x1 - x0)
            return
        t = a / 255.0
        for i in range(x0 * 4, x1 * 4, 4):
            row[i] = int(row[i] + (r - row[i]) * t)
            row[i + 1] = int(row[i + 1] + (g - row[i + 1]) * t)
            row[i + 2] = int(row[i + 2] + (b - row[i + 2]) * t)
            row[i + 3] = int(row[i + 3] + (255 - row[i + 3]) * t)

    def poly(self, points, color):
        """Fills a polygon given in picture units (even-odd rule)."""
        pts = [(x * SS, y * SS) for x, y in points]
        ys = [p[1] for p in pts]
        y0 = max(0, int(min(ys)))
        y1 = min(self.H - 1, int(max(ys)) + 1)
        n = len(pts)
        for y in range(y0, y1 + 1):
            cy = y + 0.5
            xs = []
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % n]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self._span(y, xs[i], xs[i + 1], color)

    def rect(self, x, y, w, h, color):
        self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], color)

    def ellipse(self, cx, cy, rx, ry, color, steps=48):
        self.poly([(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
                   for i in range(steps)], color)

    def circle(self, cx, cy, r, color):
        self.ellipse(cx, cy, r, r, color)

    def ring(self, cx, cy, r_out, r_in, color, steps=64):
        outer = [(cx + r_out * math.cos(2 * math.pi * i / steps), cy + r_out * math.sin(2 * math.pi * i / steps))
                 for i in range(steps)]
        inner = [(cx + r_in * math.cos(2 * math.pi * i / steps), cy + r_in * math.sin(2 * math.pi * i / steps))
                 for i in range(steps)]
        # Even-odd: the outline of both circles leaves the inside open.
        self.poly(outer + [outer[0]] + inner[::-1] + [inner[0]], color)

    def rrect(self, x, y, w, h, r, color, steps=8):
        pts = []
        for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
                           (x + r, y + r, 180)):
            for i in range(steps + 1):
                a = math.radians(a0 + 90 * i / steps)
                pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.poly(pts, color)

    def vgradient(self, top, bottom):
        for y in range(self.H):
            t = y / (self.H - 1)
            c = [int(top[i] + (bottom[i] - top[i]) * t) for i in range(4)]
            self.px[y] = c * self.W

    # -- output -------------------------------------------------------------------------
    def save(self, name):
        out = bytearray()
        n = SS * SS
        for y in range(self.h):
            out.append(0)
            rows = self.px[y * SS:(y + 1) * SS]
            for x in range(self.w):
                acc = [0, 0, 0, 0]
                for row in rows:
                    base = x * SS * 4
                    for k in range(SS):
                        i = base + k * 4
                        a = row[i + 3]
                        acc[0] += row[i] * a
                        acc[1] += row[i + 1] * a
                        acc[2] += row[i + 2] * a
                        acc[3] += a
                if acc[3]:
                    out += bytes((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] // n))
                else:
                    out += b"\0\0\0\0"

        def chunk(kind, data):
            c = kind + data
            return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b"")
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(png)
        print("wrote", name)


METAL = (58, 62, 70, 255)
METAL_LIGHT = (104, 110, 122, 255)
WOOD = (128, 74, 38, 255)
WOOD_DARK = (92, 52, 26, 255)
BLACK = (24, 25, 28, 255)
GLASS = (90, 170, 220, 255)


def moneda():
    p = Picture(128, 128)
    p.circle(64, 64, 60, (168, 110, 18, 255))
    p.circle(64, 64, 54, (240, 184, 40, 255))
    p.ring(64, 64, 44, 38, (196, 136, 24, 255))
    p.poly([(58, 36), (70, 36), (70, 92), (58, 92)], (196, 136, 24, 255))  # a bar on the face
    p.ellipse(46, 42, 10, 6, (255, 236, 160, 200))  # shine
    return p


def candado():
    p = Picture(128, 128)
    p.ring(64, 52, 34, 22, (176, 180, 190, 255))
    p.rrect(20, 54, 88, 66, 12, (210, 160, 40, 255))
    p.rrect(26, 60, 76, 54, 9, (236, 186, 60, 255))
    p.circle(64, 80, 9, (70, 50, 20, 255))
    p.rect(60, 84, 8, 18, (70, 50, 20, 255))
    return p


def anuncio():
    p = Picture(128, 128)
    p.rrect(8, 22, 112, 84, 16, (230, 60, 60, 255))
    p.poly([(50, 42), (50, 86), (88, 64)], (255, 255, 255, 255))
    return p


def skyline(p, rng, base, color, min_h, max_h, window=None):
    x = -10
    while x < p.w + 10:
        w = rng.randint(30, 90)
        h = rng.randint(min_h, max_h)
        p.rect(x, base - h, w, h + 2, color)
        if window:
            for wy in range(int(base - h + 10), int(base - 10), 18):
                for wx in range(int(x + 6), int(x + w - 10), 14):
                    if rng.random() < 0.12:
                        p.rect(wx, wy, 6, 8, window)
        x += w - rng.randint(0, 10)


def zombie(p, x, base, s, color):
    """A shambling figure, arms reaching forward (to the right)."""
    p.circle(x + 4 * s, base - 62 * s, 7 * s, color)  # head, bent forward
    p.poly([(x - 8 * s, base - 54 * s), (x + 8 * s, base - 54 * s), (x + 6 * s, base - 22 * s),
            (x - 7 * s, base - 22 * s)], color)  # body
    p.poly([(x + 4 * s, base - 52 * s), (x + 30 * s, base - 48 * s), (x + 30 * s, base - 44 * s),
            (x + 4 * s, base - 44 * s)], color)  # arm
    p.poly([(x + 2 * s, base - 50 * s), (x + 26 * s, base - 40 * s), (x + 25 * s, base - 36 * s),
            (x, base - 42 * s)], color)  # other arm
    p.poly([(x - 7 * s, base - 24 * s), (x - 1 * s, base - 24 * s), (x - 10 * s, base), (x - 16 * s, base)], color)
    p.poly([(x + 1 * s, base - 24 * s), (x + 6 * s, base - 24 * s), (x + 10 * s, base), (x + 4 * s, base)], color)


def fondo():
    """2.4:1, wide enough for the widest phones; the menu shows its middle on narrower screens."""
    rng = random.Random(7)
    p = Picture(864, 360)
    p.vgradient((16, 10, 30, 255), (70, 22, 26, 255))
    p.circle(650, 150, 34, (236, 226, 200, 255))  # a low moon right of the menu's title
    p.circle(662, 142, 30, (214, 204, 180, 60))
    skyline(p, rng, 300, (34, 18, 34, 255), 60, 150)
    skyline(p, rng, 320, (20, 10, 20, 255), 40, 110, window=(220, 170, 80, 255))
    p.rect(0, 318, 864, 42, (12, 6, 12, 255))  # ground
    for i in range(10):
        zombie(p, 30 + i * 85 + rng.randint(-10, 10), 336, 0.9 + rng.random() * 0.5, (6, 3, 6, 255))
    p.rect(0, 250, 864, 70, (120, 60, 70, 30))  # low fog
    return p


def trees(p, rng, base, color):
    x = -10
    while x < p.w + 10:
        h = rng.randint(50, 110)
        w = h * 0.45
        p.poly([(x, base), (x + w / 2, base - h), (x + w, base)], color)
        p.rect(x + w / 2 - 3, base - 4, 6, 8, color)
        x += rng.randint(14, 30)


def miniatura(seed, sky_top, sky_bottom, ground, light, forest=False):
    rng = random.Random(seed)
    p = Picture(320, 180)
    p.vgradient(sky_top, sky_bottom)
    p.circle(rng.randint(40, 280), 36, 16, (236, 226, 200, 255))
    dark = tuple(int(c * 0.6) for c in ground[:3]) + (255,)
    if forest:
        trees(p, rng, 140, dark)
    else:
        skyline(p, rng, 140, dark, 30, 90, window=light)
    p.rect(0, 138, 320, 42, ground)
    for i in range(4):
        zombie(p, 30 + i * 75 + rng.randint(-10, 10), 160, 0.7 + rng.random() * 0.3, (8, 4, 8, 255))
    return p


def hospital():
    """Level 2: a hospital corridor at night, lamps overhead, doors on both sides."""
    p = Picture(320, 180)
    p.vgradient((14, 18, 20, 255), (30, 40, 42, 255))
    p.poly([(0, 0), (130, 70), (130, 120), (0, 180)], (40, 52, 52, 255))  # left wall
    p.poly([(320, 0), (190, 70), (190, 120), (320, 180)], (36, 48, 48, 255))  # right wall
    p.poly([(0, 180), (130, 120), (190, 120), (320, 180)], (58, 64, 62, 255))  # floor
    p.rect(130, 70, 60, 50, (8, 10, 12, 255))  # the dark end of the corridor
    for x0, x1, top, bottom in ((20, 50, 22, 160), (80, 100, 50, 134), (300, 270, 22, 160), (240, 220, 50, 134)):
        p.poly([(x0, top + 10), (x1, top + 22), (x1, bottom - 10), (x0, bottom)], (20, 34, 30, 255))  # doors
    for y, w in ((8, 60), (40, 34), (60, 18)):
        p.rect(160 - w / 2, y, w, 5, (210, 240, 255, 255))  # ceiling lamps
    p.poly([(140, 10), (180, 10), (230, 120), (90, 120)], (200, 230, 255, 22))  # their light
    zombie(p, 150, 120, 0.55, (4, 6, 6, 255))
    zombie(p, 170, 122, 0.6, (4, 6, 6, 255))
    zombie(p, 100, 160, 0.9, (2, 3, 3, 255))
    return p


def gasolinera():
    """Level 3: a petrol station under a lit canopy, barrels and containers in the yard."""
    rng = random.Random(3)
    p = Picture(320, 180)
    p.vgradient((30, 20, 16, 255), (110, 60, 26, 255))
    skyline(p, rng, 120, (40, 26, 18, 255), 20, 60)  # the factories behind
    p.rect(0, 118, 320, 62, (50, 40, 32, 255))
    p.rect(40, 40, 160, 14, (230, 226, 210, 255))  # canopy
    p.rect(40, 52, 160, 4, (220, 50, 30, 255))
    for x in (56, 180):
        p.rect(x, 56, 5, 70, (180, 178, 170, 255))
    p.poly([(40, 56), (200, 56), (230, 130), (10, 130)], (255, 240, 200, 30))  # its light
    for x in (90, 140):
        p.rect(x, 98, 14, 28, (200, 30, 24, 255))  # pumps
    p.rect(228, 86, 80, 40, (40, 70, 100, 255))  # container
    for x, y in ((214, 112), (224, 114), (30, 116), (262, 140), (274, 142)):
        p.rect(x, y, 10, 14, (200, 60, 20, 255))
        p.rect(x, y + 4, 10, 2, (250, 200, 40, 255))  # barrels
    p.circle(286, 130, 14, (255, 160, 40, 120))  # one going up
    for i in range(4):
        zombie(p, 120 + i * 40 + rng.randint(-6, 6), 150 + rng.randint(-4, 4), 0.55, (10, 6, 4, 255))
    return p


def cementerio():
    """Level 4: gravestones and bare trees in fog; figures from both sides."""
    rng = random.Random(4)
    p = Picture(320, 180)
    p.vgradient((18, 22, 28, 255), (80, 88, 96, 255))
    p.circle(250, 34, 16, (220, 224, 230, 255))
    trees(p, rng, 118, (40, 46, 52, 255))
    p.rect(0, 116, 320, 64, (30, 38, 32, 255))
    p.rect(140, 66, 40, 52, (50, 52, 58, 255))  # the chapel
    p.poly([(136, 68), (160, 46), (184, 68)], (50, 52, 58, 255))
    p.rect(155, 96, 10, 22, (255, 190, 110, 255))
    for row, (y, s) in enumerate(((128, 0.6), (146, 0.8), (166, 1.0))):
        for i in range(7):
            x = 14 + i * 46 + row * 12
            p.rect(x, y - 14 * s, 12 * s, 14 * s, (110, 112, 118, 255))
            p.circle(x + 6 * s, y - 14 * s, 6 * s, (110, 112, 118, 255))
    for x, s in ((40, 0.8), (90, 0.6), (230, 0.7), (280, 0.9)):
        zombie(p, x, 150, s, (8, 10, 12, 255))
    p.rect(0, 90, 320, 90, (150, 160, 170, 50))  # fog
    p.rect(0, 130, 320, 50, (150, 160, 170, 40))
    return p


def main():
    moneda().save("moneda.png")
    candado().save("candado.png")
    anuncio().save("anuncio.png")
    fondo().save("fondo.png")
    miniatura(1, (20, 16, 40, 255), (80, 40, 50, 255), (36, 30, 34, 255), (230, 180, 90, 255)).save("nivel1.png")
    hospital().save("nivel2.png")
    gasolinera().save("nivel3.png")
    cementerio().save("nivel4.png")


if __name__ == "__main__":
    main()
