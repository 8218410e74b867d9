# Props of the streets: a wrecked car, a street lamp, a barrel and its chunks, a crate and
# its sides, a concrete barrier and its pieces, a door and the parts of the modular walls.
# Static meshes (no armature): each model is one mesh whose colours are vertex colours over
# a shared detail texture, placed in the game's axes (x right, y up, z forward) with its
# origin on the ground (a door's at its hinge, the barrel's at its middle, a piece's at
# the centre of its collider), sized to the colliders of the templates that draw them.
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


TO_BLENDER = Matrix(((-1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))  # g() as a matrix
TO_GAME = TO_BLENDER.inverted()


class Builder:
    """Collects boxes and cylinders (game axes) with a colour each into one mesh. `frame`
    (a game-axes matrix) places what follows: a piece built in its own axes."""

    def __init__(self):
        self.bm = bmesh.new()
        self.colours = {}
        self.frame = Matrix.Identity(4)

    def _paint(self, verts, colour):
        for v in verts:
            self.colours[v] = colour

    def box(self, centre, size, colour, yaw=0, pitch=0, roll=0, taper=1.0):
        # Game axes: yaw about +Y, pitch about +X (down), roll about +Z, applied roll, pitch, yaw.
        m = (self.frame @ Matrix.Translation(Vector(centre)) @ Matrix.Rotation(math.radians(yaw), 4, 'Y') @
             Matrix.Rotation(math.radians(pitch), 4, 'X') @ Matrix.Rotation(math.radians(roll), 4, 'Z') @
             Matrix.Diagonal((*size, 1)))
        verts = bmesh.ops.create_cube(self.bm, size=1.0, matrix=TO_BLENDER @ m @ TO_GAME)["verts"]
        if taper != 1.0:  # narrows the top face (a car's cabin, a barrier's profile)
            top = max(v.co.z for v in verts)
            centre_b = TO_BLENDER @ self.frame @ Vector(centre)
            for v in verts:
                if abs(v.co.z - top) < 1e-5:
                    v.co.x = centre_b.x + (v.co.x - centre_b.x) * taper
                    v.co.y = centre_b.y + (v.co.y - centre_b.y) * (0.5 + taper / 2)
        self._paint(verts, colour)

    def cylinder(self, a, b, radius, colour, segments=14, radius2=None):
        a, b = g(*(self.frame @ Vector(a))), g(*(self.frame @ Vector(b)))
        rot = (b - a).to_track_quat('Z', 'Y').to_matrix().to_4x4()
        verts = bmesh.ops.create_cone(self.bm, cap_ends=True, segments=segments, radius1=radius,
                                      radius2=radius if radius2 is None else radius2, depth=(b - a).length,
                                      matrix=Matrix.Translation((a + b) / 2) @ rot)["verts"]
        self._paint(verts, colour)

    def placed(self, centre, yaw=0, pitch=0):
        """A frame at `centre` turned by yaw and pitch, for `with`: pieces built in their own axes."""
        builder = self

        class Frame:
            def __enter__(self):
                self.saved = builder.frame
                builder.frame = (builder.frame @ Matrix.Translation(Vector(centre)) @
                                 Matrix.Rotation(math.radians(yaw), 4, 'Y') @ Matrix.Rotation(math.radians(pitch), 4, 'X'))

            def __exit__(self, *exc):
                builder.frame = self.saved
        return Frame()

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


RED, DARK, GLASS, TYRE = (0.5, 0.13, 0.1), (0.12, 0.12, 0.13), (0.16, 0.2, 0.26), (0.05, 0.05, 0.05)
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
    # An oil drum 1.2 m high, radius 0.4, its origin at its middle (the barrel's object is
    # its centre: levels stand it 0.6 up).
    b.cylinder((0, -0.6, 0), (0, 0.6, 0), 0.4, RUST, segments=20)
    for y in (-0.3, 0.3):
        b.cylinder((0, y - 0.025, 0), (0, y + 0.025, 0), 0.412, DARK, segments=20)
    b.cylinder((0, 0.6, 0), (0, 0.62, 0), 0.37, DARK, segments=20)
    b.cylinder((0.2, 0.6, 0.1), (0.2, 0.64, 0.1), 0.04, DARK, segments=8)


def barrel_stave(b):
    # A quarter of the drum's wall, bent as it was: the piece's origin is 0.36 out from the
    # drum's axis, its outside towards -Z (where the blast throws it).
    steps = 6
    for i in range(steps):
        a = math.radians(-40 + 80 * (i + 0.5) / steps)
        x, z = 0.4 * math.sin(a), 0.36 - 0.4 * math.cos(a)
        b.box((x, 0, z), (0.4 * math.radians(80 / steps) + 0.005, 1.15, 0.02), RUST, yaw=-math.degrees(a))
        for y in (-0.3, 0.3):
            b.box((x * 1.03, y, z - 0.012), (0.4 * math.radians(80 / steps) + 0.005, 0.05, 0.012), DARK,
                  yaw=-math.degrees(a))


def barrel_lid(b):
    # The drum's lid, its face across the piece's Z.
    b.cylinder((0, 0, -0.02), (0, 0, 0.02), 0.38, DARK, segments=20)
    b.cylinder((0.2, 0.1, -0.02), (0.2, 0.1, -0.05), 0.04, DARK, segments=8)


BOARD, BATTEN = (0.58, 0.4, 0.23), (0.42, 0.28, 0.16)


def crate_panel(b, width, height, thickness=0.08):
    """One side of a crate: boards across it and a frame of battens on its outside (-Z),
    centred on the piece's origin."""
    n = 5
    for i in range(n):
        y = -height / 2 + height * (i + 0.5) / n
        shade = 0.9 + 0.1 * ((i * 7) % 3) / 2
        b.box((0, y, 0), (width, height / n - 0.012, thickness), tuple(c * shade for c in BOARD))
    out = -thickness / 2 - 0.012
    for y in (-height / 2 + 0.05, height / 2 - 0.05):
        b.box((0, y, out), (width, 0.1, 0.025), BATTEN)
    for x in (-width / 2 + 0.05, width / 2 - 0.05):
        b.box((x, 0, out), (0.1, height - 0.2, 0.025), BATTEN)
    diagonal = math.hypot(width - 0.2, height - 0.2)
    b.box((0, 0, out), (0.09, diagonal, 0.02), BATTEN, roll=math.degrees(math.atan2(width - 0.2, height - 0.2)))


def crate(b):
    # A 1.2 m crate on the ground, made of the five sides it breaks into (their places
    # and turns as the crate's pieces stand).
    for centre, yaw, pitch, w, h in (((0, 0.6, 0.56), 180, 0, 1.2, 1.2), ((0, 0.6, -0.56), 0, 0, 1.2, 1.2),
                                     ((-0.56, 0.6, 0), 90, 0, 1.04, 1.2), ((0.56, 0.6, 0), -90, 0, 1.04, 1.2),
                                     ((0, 1.16, 0), 0, 90, 1.04, 1.04)):
        with b.placed(centre, yaw, pitch):
            crate_panel(b, w, h)
    b.box((0, 0.04, 0), (1.04, 0.08, 1.04), BATTEN)  # the floor


def crate_side(b):
    crate_panel(b, 1.2, 1.2)


def crate_side_narrow(b):
    crate_panel(b, 1.04, 1.2)


def crate_lid(b):
    crate_panel(b, 1.04, 1.04)


def barrier(b):
    # 3 m long (along X), 1 m high, on the ground: a wide foot, a sloping wall, a painted band.
    b.box((0, 0.12, 0), (3.0, 0.24, 0.6), CONCRETE)
    b.box((0, 0.62, 0), (3.0, 0.76, 0.44), CONCRETE, taper=0.55)
    b.box((0, 0.75, 0), (3.02, 0.15, 0.4), STRIPE, taper=0.92)
    for x in (-1.0, 1.0):  # the joints where it breaks
        b.box((x, 0.5, 0), (0.02, 0.98, 0.5), (0.45, 0.44, 0.41))


def barrier_block(b):
    # A third of the barrier (0.95 x 0.9 x 0.6), centred, with broken ends.
    b.box((0, -0.34, 0), (0.85, 0.22, 0.6), CONCRETE)
    b.box((0, 0.11, 0), (0.85, 0.68, 0.44), CONCRETE, taper=0.6)
    b.box((0, 0.25, 0), (0.86, 0.14, 0.36), STRIPE, taper=0.92)
    for x, y, s in ((0.44, -0.2, 0.16), (-0.44, 0.05, 0.13), (0.43, 0.2, 0.1), (-0.43, -0.3, 0.18)):
        b.box((x, y, 0), (0.1, s * 2, 0.3), CONCRETE, roll=25 if x > 0 else -20)


def barrier_slab(b):
    # A slab of the barrier's top with its painted band (1.4 x 0.15 x 0.3).
    b.box((0, -0.02, 0), (1.36, 0.11, 0.3), CONCRETE)
    b.box((0, 0.05, 0), (1.36, 0.04, 0.26), STRIPE)
    b.box((0.66, 0, 0.02), (0.1, 0.14, 0.22), CONCRETE, yaw=20, roll=15)


def door(b):
    # A leaf 1.76 x 2.46 x 0.08, its hinge at the origin, reaching along +X.
    b.box((0.9, 1.24, 0), (1.76, 2.46, 0.08), WOOD)
    for side in (-1, 1):
        for y, h in ((0.7, 0.9), (1.8, 0.8)):
            b.box((0.9, y, side * 0.045), (1.3, h, 0.015), (0.45, 0.3, 0.18))
        b.box((1.6, 1.05, side * 0.07), (0.1, 0.06, 0.06), (0.75, 0.65, 0.3))
        b.box((1.6, 1.05, side * 0.045), (0.05, 0.14, 0.01), (0.6, 0.52, 0.25))
    for y in (0.3, 2.2):
        b.box((0.03, y, 0), (0.04, 0.16, 0.1), DARK)


PLASTER, PLASTER_BASE, FRAME = (0.6, 0.56, 0.5), (0.36, 0.33, 0.3), (0.36, 0.25, 0.15)


def wall_base(b, x0, x1):
    """The skirting and the cap of a wall module between x0 and x1."""
    b.box(((x0 + x1) / 2, 0.12, 0), (x1 - x0 + 0.02, 0.24, 0.34), PLASTER_BASE)
    b.box(((x0 + x1) / 2, 2.97, 0), (x1 - x0 + 0.02, 0.06, 0.34), PLASTER_BASE)


# Modular walls: 4 m wide (centred on x), 3 m high, 0.3 m thick, on the ground; one model
# per variant part the wall styles switch (see MuroModular).
def wall_plain(b):
    b.box((0, 1.5, 0), (4, 3, 0.3), PLASTER)
    wall_base(b, -2, 2)


def wall_window(b):
    # A window 1.2 x 1.2 m, its centre 1.6 m up.
    b.box((0, 0.5, 0), (4, 1, 0.3), PLASTER)
    b.box((0, 2.6, 0), (4, 0.8, 0.3), PLASTER)
    for x in (-1.3, 1.3):
        b.box((x, 1.6, 0), (1.4, 1.2, 0.3), PLASTER)
    wall_base(b, -2, 2)
    b.box((0, 0.97, 0), (1.4, 0.06, 0.4), PLASTER_BASE)  # the sill
    for x in (-0.57, 0.57):
        b.box((x, 1.6, 0), (0.06, 1.2, 0.12), FRAME)
    for y in (1.03, 2.17):
        b.box((0, y, 0), (1.2, 0.06, 0.12), FRAME)
    b.box((0, 1.6, 0), (0.04, 1.1, 0.06), FRAME)


def wall_broken(b):
    # Fallen down to 1.2 m, a leaning slab on it and rubble at its feet.
    b.box((0, 0.6, 0), (4, 1.2, 0.3), PLASTER)
    for x, w, h in ((-1.5, 0.7, 0.25), (-0.4, 0.5, 0.12), (0.6, 0.9, 0.3), (1.6, 0.5, 0.15)):
        b.box((x, 1.2 + h / 2, 0), (w, h, 0.3), PLASTER, roll=(x * 17) % 9 - 4)
    b.box((-1.2, 1.5, 0), (1.4, 0.8, 0.3), PLASTER, roll=12)
    b.box((0, 0.12, 0), (4.02, 0.24, 0.34), PLASTER_BASE)
    for x, z, s, yaw in ((0.6, -0.6, (0.5, 0.3, 0.4), 25), (1.3, 0.55, (0.35, 0.2, 0.3), -40),
                         (-0.5, 0.5, (0.3, 0.18, 0.25), 10), (-1.6, -0.45, (0.25, 0.15, 0.3), 60)):
        b.box((x, s[1] / 2, z), s, (0.5, 0.47, 0.42), yaw=yaw)


def wall_boards(b):
    # Three planks nailed over the window (on the wall's -Z face).
    for y, roll, shade in ((1.95, 6, 1.0), (1.6, -8, 0.9), (1.25, 3, 1.05)):
        b.box((0, y, -0.17), (1.5, 0.2, 0.04), tuple(c * shade for c in (0.5, 0.35, 0.2)), roll=roll)
        for x in (-0.65, 0.65):
            b.box((x, y + x * math.tan(math.radians(roll)), -0.195), (0.025, 0.025, 0.01), DARK)


GRAFFITI = ((0.75, 0.15, 0.55), (0.2, 0.7, 0.35), (0.95, 0.8, 0.2), (0.2, 0.6, 0.8))


def graffiti(b, x0, y0, width, height, seed):
    """Sprayed strokes on a wall's -Z face in a box from (x0, y0) of width x height."""
    rnd = random.Random(seed)
    for i in range(9):
        colour = GRAFFITI[(seed + i // 3) % len(GRAFFITI)]
        x = x0 + rnd.random() * width
        y = y0 + rnd.random() * height
        b.box((x, y, -0.156), (0.05 + rnd.random() * 0.5, 0.05 + rnd.random() * 0.05, 0.008), colour,
              roll=rnd.uniform(-70, 70))


def wall_graffiti(b):
    graffiti(b, -1.6, 0.8, 3.2, 1.0, 3)


def wall_doorway(b):
    # A doorway 1.8 m wide, 2.5 m high in the middle.
    for x in (-1.45, 1.45):
        b.box((x, 1.5, 0), (1.1, 3, 0.3), PLASTER)
        wall_base(b, x - 0.55, x + 0.55)
    b.box((0, 2.75, 0), (1.8, 0.5, 0.3), PLASTER)
    b.box((0, 2.97, 0), (1.82, 0.06, 0.34), PLASTER_BASE)
    for x in (-0.93, 0.93):
        b.box((x, 1.25, 0), (0.06, 2.5, 0.36), FRAME)
    b.box((0, 2.53, 0), (1.92, 0.06, 0.36), FRAME)


def wall_doorway_graffiti(b):
    graffiti(b, -1.85, 1.05, 0.8, 0.5, 1)


PROPS = {
    "car": (car, "rust", 0.25),
    "street_lamp": (street_lamp, "metal", 0.1),
    "barrel": (barrel, "rust", 0.2),
    "barrel_stave": (barrel_stave, "rust", 0.2),
    "barrel_lid": (barrel_lid, "rust", 0.2),
    "crate": (crate, "wood", 0.15),
    "crate_side": (crate_side, "wood", 0.15),
    "crate_side_narrow": (crate_side_narrow, "wood", 0.15),
    "crate_lid": (crate_lid, "wood", 0.15),
    "barrier": (barrier, "concrete", 0.15),
    "barrier_block": (barrier_block, "concrete", 0.15),
    "barrier_slab": (barrier_slab, "concrete", 0.15),
    "door": (door, "wood", 0.1),
    "wall_plain": (wall_plain, "concrete", 0.1),
    "wall_window": (wall_window, "concrete", 0.1),
    "wall_broken": (wall_broken, "concrete", 0.15),
    "wall_boards": (wall_boards, "wood", 0.1),
    "wall_graffiti": (wall_graffiti, None, 0.1),
    "wall_doorway": (wall_doorway, "concrete", 0.1),
    "wall_doorway_graffiti": (wall_doorway_graffiti, None, 0.1),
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
