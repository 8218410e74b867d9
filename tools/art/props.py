# Props of the streets: a wrecked car, a street lamp, a barrel and its chunks, a crate and
# its planks, a concrete barrier and its pieces, a door and modular walls. Static meshes
# (no armature): each model is one mesh whose colours are vertex colours over a shared
# detail texture, placed in the game's axes (x right, y up, z forward) with its origin on
# the ground (a door's at its hinge).
#   blender -b --python tools/art/props.py -- OUT_DIR [NAME ...]
import math
import os
import random
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402


def g(x, y, z):
    """Game axes to Blender's (the model's front, the game's +Z, is Blender's -Y)."""
    return Vector((-x, -z, y))


class Builder:
    """Collects boxes and cylinders (game axes) with a colour each into one mesh."""

    def __init__(self):
        self.bm = bmesh.new()
        self.colours = {}

    def _paint(self, verts, colour):
        for v in verts:
            self.colours[v] = colour

    def box(self, centre, size, colour, yaw=0, pitch=0, roll=0, taper=1.0):
        m = (Matrix.Translation(g(*centre)) @ Matrix.Rotation(math.radians(-yaw), 4, 'Z') @
             Matrix.Rotation(math.radians(pitch), 4, 'X') @ Matrix.Rotation(math.radians(-roll), 4, 'Y'))
        sx, sy, sz = size
        verts = bmesh.ops.create_cube(self.bm, size=1.0, matrix=m @ Matrix.Diagonal((sx, sz, sy, 1)))["verts"]
        if taper != 1.0:  # narrows the top face (a car's cabin)
            top = max(v.co.z for v in verts)
            centre_b = g(*centre)
            for v in verts:
                if abs(v.co.z - top) < 1e-5:
                    v.co.x = centre_b.x + (v.co.x - centre_b.x) * taper
                    v.co.y = centre_b.y + (v.co.y - centre_b.y) * (0.5 + taper / 2)
        self._paint(verts, colour)

    def cylinder(self, a, b, radius, colour, segments=14, radius2=None):
        a, b = g(*a), g(*b)
        rot = (b - a).to_track_quat('Z', 'Y').to_matrix().to_4x4()
        verts = bmesh.ops.create_cone(self.bm, cap_ends=True, segments=segments, radius1=radius,
                                      radius2=radius if radius2 is None else radius2, depth=(b - a).length,
                                      matrix=Matrix.Translation((a + b) / 2) @ rot)["verts"]
        self._paint(verts, colour)

    def finish(self, name, texture, roughness=0.8, metallic=0.0, emissive=None, grime=0.0, seed=1):
        bm = self.bm
        bm.verts.index_update()
        colour = {v.index: c for v, c in self.colours.items()}
        obj = common.mesh_object(name, bm, common.material(name, texture, roughness, metallic, emissive))
        bpy.context.view_layer.objects.active = obj
        obj.select_set(True)
        bpy.ops.object.mode_set(mode='EDIT')
        bpy.ops.mesh.select_all(action='SELECT')
        bpy.ops.uv.cube_project(cube_size=1.0)
        bpy.ops.object.mode_set(mode='OBJECT')
        rnd = random.Random(seed)
        dirt = {i: 1 - grime * rnd.random() for i in colour}
        common.paint(obj, lambda p, n, i: tuple(c * dirt[i] for c in colour[i]))
        return obj


RED, DARK, GLASS, TYRE = (0.42, 0.12, 0.09), (0.12, 0.12, 0.13), (0.16, 0.2, 0.26), (0.05, 0.05, 0.05)
LAMP_GLOW, RUST, WOOD, CONCRETE = (1.0, 0.85, 0.55), (0.55, 0.28, 0.14), (0.55, 0.38, 0.22), (0.62, 0.6, 0.56)
STRIPE, BRICK = (0.85, 0.55, 0.1), (0.62, 0.36, 0.28)


def car(b):
    b.box((0, 0.62, 0), (1.85, 0.62, 4.1), RED)
    b.box((0, 1.2, -0.2), (1.65, 0.56, 2.1), GLASS, taper=0.82)
    b.box((0, 1.2, -0.2), (1.67, 0.12, 1.6), RED)   # the pillars' band between the windows
    b.box((0, 0.5, 2.07), (1.7, 0.2, 0.06), DARK)   # bumpers
    b.box((0, 0.5, -2.07), (1.7, 0.2, 0.06), DARK)
    for x in (0.6, -0.6):
        b.box((x, 0.72, 2.06), (0.3, 0.14, 0.04), LAMP_GLOW)
        b.box((x, 0.72, -2.06), (0.28, 0.12, 0.04), (0.6, 0.05, 0.04))
    for x in (0.86, -0.86):
        for z in (1.3, -1.3):
            b.cylinder((x - 0.13, 0.35, z), (x + 0.13, 0.35, z), 0.35, TYRE, segments=16)
            b.cylinder((x - 0.135 if x < 0 else x + 0.135, 0.35, z), (x, 0.35, z), 0.18, DARK, segments=12)


def street_lamp(b):
    b.cylinder((0, 0, 0), (0, 4.6, 0), 0.09, DARK, radius2=0.06)
    b.cylinder((0, 0, 0), (0, 0.4, 0), 0.15, DARK)
    b.box((0, 4.5, 0.5), (0.08, 0.08, 1.0), DARK)
    b.box((0, 4.45, 0.95), (0.36, 0.12, 0.52), DARK)
    b.box((0, 4.385, 0.95), (0.3, 0.02, 0.44), LAMP_GLOW)


def barrel(b):
    b.cylinder((0, 0, 0), (0, 0.9, 0), 0.3, RUST, segments=18)
    for y in (0.22, 0.68):
        b.cylinder((0, y - 0.02, 0), (0, y + 0.02, 0), 0.312, DARK, segments=18)


def barrel_chunk(b):
    # A bent curved piece of the barrel's wall.
    for i in range(4):
        a = math.radians(-30 + 20 * i)
        b.box((0.3 * math.sin(a), 0.15, 0.3 * math.cos(a) - 0.3), (0.11, 0.3, 0.02), RUST, yaw=math.degrees(a),
              pitch=8 * i)


def crate(b):
    b.box((0, 0.45, 0), (0.88, 0.88, 0.88), WOOD)
    for y in (0.05, 0.85):
        for z in (-0.43, 0.43):
            b.box((0, y, z), (0.92, 0.1, 0.06), (0.42, 0.28, 0.16))
    for x in (-0.43, 0.43):
        b.box((x, 0.45, 0.0), (0.06, 0.92, 0.1), (0.42, 0.28, 0.16), roll=0)
        b.box((x, 0.45, 0.0), (0.05, 1.15, 0.08), (0.42, 0.28, 0.16), pitch=45)


def crate_plank(b):
    b.box((0, 0.03, 0), (0.88, 0.05, 0.14), WOOD, yaw=5)


def barrier(b):
    # A concrete road barrier (its length along X), with a reflective stripe.
    b.box((0, 0.12, 0), (2.0, 0.24, 0.6), CONCRETE)
    b.box((0, 0.5, 0), (2.0, 0.56, 0.3), CONCRETE, taper=0.7)
    b.box((0, 0.62, 0.0), (2.02, 0.1, 0.26), STRIPE)


def barrier_piece(b):
    b.box((0, 0.15, 0), (0.5, 0.3, 0.35), CONCRETE, yaw=20, roll=10)


def door(b):
    # A door 0.9 x 2.1 m, its hinge at the origin, opening along +X.
    b.box((0.45, 1.05, 0), (0.9, 2.1, 0.05), WOOD)
    for y in (0.55, 1.55):
        b.box((0.45, y, 0.03), (0.66, 0.7, 0.02), (0.45, 0.3, 0.18))
    b.cylinder((0.8, 1.0, 0.03), (0.8, 1.0, 0.09), 0.025, (0.75, 0.65, 0.3))


def wall(colour):
    def build(b):
        # A wall module 4 m long, 3 m high, 0.3 m thick, from x = 0 to 4.
        b.box((2, 1.5, 0), (4, 3, 0.3), colour)
        b.box((2, 0.1, 0.0), (4.02, 0.2, 0.34), (colour[0] * 0.6, colour[1] * 0.6, colour[2] * 0.6))
    return build


PROPS = {
    "car": (car, "rust", 0.25),
    "street_lamp": (street_lamp, "metal", 0.1),
    "barrel": (barrel, "rust", 0.2),
    "barrel_chunk": (barrel_chunk, "rust", 0.2),
    "crate": (crate, "wood", 0.15),
    "crate_plank": (crate_plank, "wood", 0.15),
    "barrier": (barrier, "concrete", 0.15),
    "barrier_piece": (barrier_piece, "concrete", 0.15),
    "door": (door, "wood", 0.1),
    "wall_brick": (wall(BRICK), "brick", 0.1),
    "wall_concrete": (wall(CONCRETE), "concrete", 0.1),
}


def build(name, out_dir):
    common.reset()
    fn, texture, grime = PROPS[name]
    b = Builder()
    fn(b)
    obj = b.finish(name, texture, grime=grime, seed=len(name))
    common.export(os.path.join(out_dir, name + ".glb"), [obj])


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = args[0] if args else "assets/models"
    for n in args[1:] or list(PROPS):
        build(n, out)
