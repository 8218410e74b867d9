#!/usr/bin/env python3
"""Draws the main menu's pictures into this folder (PNG, RGBA): the shop pictures of the
rocket launcher and the grenade, the coin, the lock, the advert badge, the level thumbnails
and the backdrop; and the HUD's white silhouettes of the rocket launcher and the grenade
(../hud/). The other guns' pictures are rendered from their models by tools/art/weapons.py
(`make art`).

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


def bazuka(w=512, h=256, ink=None):
    """The rocket launcher; `ink` paints every part one colour (the HUD's silhouette)."""
    p = Picture(w, h)
    k = w / 512

    def c(color):
        return ink or color

    def pts(points):
        return [(x * k, y * k) for x, y in points]

    p.rect(60 * k, 104 * k, 360 * k, 40 * k, c((66, 84, 58, 255)))  # tube
    p.rect(40 * k, 98 * k, 28 * k, 52 * k, c(BLACK))  # rear flare
    p.rect(414 * k, 100 * k, 26 * k, 48 * k, c(BLACK))  # muzzle ring
    p.poly(pts([(440, 112), (490, 124), (440, 136)]), c((150, 60, 40, 255)))  # warhead
    p.poly(pts([(200, 142), (228, 142), (222, 196), (198, 194)]), c(BLACK))  # grip
    p.poly(pts([(276, 142), (300, 142), (296, 184), (274, 182)]), c(BLACK))  # front grip
    p.rect(220 * k, 82 * k, 60 * k, 22 * k, c(BLACK))  # sight
    return p


def granada(w=512, h=256, ink=None):
    p = Picture(w, h)
    k = w / 512

    def c(color):
        return ink or color

    p.ellipse(256 * k, 146 * k, 64 * k, 78 * k, c((70, 86, 52, 255)))  # body
    for i in range(3):  # grooves
        p.rect(196 * k, (116 + i * 28) * k, 120 * k, 5 * k, c((52, 64, 40, 255)) if not ink else (0, 0, 0, 0))
    p.rect(236 * k, 56 * k, 40 * k, 20 * k, c(METAL))  # fuse head
    p.poly([(276 * k, 60 * k), (330 * k, 76 * k), (326 * k, 150 * k), (312 * k, 148 * k),
            (314 * k, 86 * k), (276 * k, 76 * k)], c(METAL_LIGHT))  # lever
    p.ring(224 * k, 58 * k, 18 * k, 12 * k, c(METAL_LIGHT))  # pin ring
    return p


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


def main():
    bazuka().save("arma_bazuka.png")
    granada().save("arma_granada.png")
    white = (255, 255, 255, 255)
    bazuka(192, 96, white).save("../hud/bazuka.png")
    granada(192, 96, white).save("../hud/granada.png")
    moneda().save("moneda.png")
    candado().save("candado.png")
    anuncio().save("anuncio.png")
    fondo().save("fondo.png")
    miniatura(1, (20, 16, 40, 255), (80, 40, 50, 255), (36, 30, 34, 255), (230, 180, 90, 255)).save("nivel1.png")
    miniatura(2, (10, 24, 30, 255), (30, 70, 60, 255), (22, 40, 30, 255), (150, 230, 150, 255), forest=True).save("nivel2.png")
    miniatura(3, (30, 20, 10, 255), (110, 60, 20, 255), (50, 34, 20, 255), (255, 150, 60, 255)).save("nivel3.png")
    miniatura(4, (8, 10, 24, 255), (40, 50, 90, 255), (24, 26, 40, 255), (140, 180, 255, 255)).save("nivel4.png")


if __name__ == "__main__":
    main()
