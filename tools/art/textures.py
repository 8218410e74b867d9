# Procedural textures, written as PNG files by plain Python (no image library needed).
# Each is a tiling greyscale-or-tinted detail map that the models' vertex colours and
# material colours multiply, so one texture serves many models.
#   python3 tools/art/textures.py OUT_DIR      (also run by `make art` inside Blender)
import math
import os
import random
import struct
import sys
import zlib

SIZE = 128


def write_png(path, size, pixels):
    """pixels: list of (r, g, b) tuples, row by row, top row first."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend(bytes(pixels[y * size + x]))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Noise:
    """Tiling value noise on a grid of `cells` per side."""

    def __init__(self, seed, cells):
        rnd = random.Random(seed)
        self.cells = cells
        self.v = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        n = self.cells
        x, y = u * n, v * n
        x0, y0 = int(math.floor(x)) % n, int(math.floor(y)) % n
        x1, y1 = (x0 + 1) % n, (y0 + 1) % n
        fx, fy = x - math.floor(x), y - math.floor(y)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = self.v[y0][x0] + (self.v[y0][x1] - self.v[y0][x0]) * fx
        b = self.v[y1][x0] + (self.v[y1][x1] - self.v[y1][x0]) * fx
        return a + (b - a) * fy


def fractal(seed, octaves=4, base=4):
    layers = [Noise(seed + i, base << i) for i in range(octaves)]

    def f(u, v):
        total, weight, w = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(u, v) * w
            weight += w
            w *= 0.5
        return total / weight

    return f


def clamp(x):
    return max(0, min(255, int(x)))


def grey(level, tint=(1, 1, 1)):
    return (clamp(level * tint[0]), clamp(level * tint[1]), clamp(level * tint[2]))


def brick(u, v, n):
    rows = 8
    row = int(v * rows)
    shift = 0.5 if row % 2 else 0.0
    bu = (u * 4 + shift) % 1.0
    bv = (v * rows) % 1.0
    mortar = bu < 0.05 or bv < 0.1
    if mortar:
        return grey(200 + 30 * n(u, v))
    k = 150 + 90 * n(u * 2, v * 2) + 15 * ((row * 7 + int(u * 4 + shift)) % 3)
    return grey(k, (1.0, 0.62, 0.5))


def texture_functions():
    f1, f2, f3 = fractal(11), fractal(23), fractal(37, octaves=5, base=8)
    return {
        "brick": lambda u, v: brick(u, v, f1),
        "concrete": lambda u, v: grey(170 + 70 * f1(u, v) + 20 * (f3(u, v) - 0.5)),
        "asphalt": lambda u, v: grey(90 + 60 * f3(u, v) + (60 if f2(u, v) > 0.78 else 0)),
        "rust": lambda u, v: grey(150 + 100 * f2(u, v), (1.0, 0.6 + 0.3 * f1(u, v), 0.4)),
        "wood": lambda u, v: grey(170 + 60 * math.sin((u * 18 + 6 * f1(u, v * 0.2)) * math.pi) ** 2,
                                  (1.0, 0.75, 0.5)),
        "cloth": lambda u, v: grey(190 + 40 * ((int(u * 64) + int(v * 64)) % 2) * 0.5 + 40 * f2(u, v)),
        "skin": lambda u, v: grey(200 + 55 * f3(u, v) - (70 if f1(u * 2, v * 2) > 0.72 else 0),
                                  (1.0, 0.95, 0.95)),
        "metal": lambda u, v: grey(190 + 40 * f3(u * 4, v * 0.25)),
    }


def generate(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, fn in texture_functions().items():
        px = [fn(x / SIZE, y / SIZE) for y in range(SIZE) for x in range(SIZE)]
        write_png(os.path.join(out_dir, name + ".png"), SIZE, px)
        print("texture", name)


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else sys.argv[1:]
    generate(args[0] if args else "assets/textures")
