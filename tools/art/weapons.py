# First-person arms holding each weapon: one skinned mesh per weapon (sleeves, hands and
# gun parts each bound rigidly to one bone) and the clips Idle, Draw, Fire, FireLast,
# Reload; the rocket launcher's Fire is its heavy kick and it has no FireLast, the
# grenade's arms have Throw instead of Fire. Parts are laid out in the game's axes (x right,
# y up, z forward, metres) from the weapon's grip, as the weapon templates place them. Clip
# lengths match assets/animations/*.json, whose events (magazine out/in, slide) keep their
# times. The rocket in the launcher and the grenade in the hand are models of their own
# (rocket, grenade), which the templates show, hide and attach to a joint of the arms.
#   blender -b --python tools/art/weapons.py -- OUT_DIR [NAME ...]
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

METAL, DARK, WOOD = (0.30, 0.31, 0.35), (0.17, 0.17, 0.19), (0.55, 0.33, 0.17)
SKIN, SLEEVE, RED, GLASS = (0.72, 0.54, 0.42), (0.30, 0.34, 0.22), (0.6, 0.1, 0.08), (0.35, 0.5, 0.7)


def g(x, y, z):
    """Game axes to Blender's: the model faces Blender's -Y, and the game's +X is Blender's -X."""
    return Vector((-x, -z, y))


# Parts: (kind, centre, size or (radius, length), pitch degrees, colour, bone).
# "box" sizes are (x, y, z); "cyl" runs along z.
GUNS = {
    "pistol": dict(left=((-0.2, -0.22, -0.3), (-0.03, -0.09, 0.0)), parts=[
        ("box", (0, 0.02, 0.05), (0.04, 0.045, 0.2), 0, METAL, "slide"),
        ("box", (0, -0.012, 0.04), (0.038, 0.03, 0.17), 0, DARK, "gun"),
        ("box", (0, -0.07, -0.02), (0.036, 0.11, 0.05), -14, DARK, "gun"),
        ("box", (0, -0.125, -0.032), (0.032, 0.02, 0.046), -14, DARK, "mag"),
        ("cyl", (0, 0.025, 0.155), (0.01, 0.02), 0, DARK, "gun"),
        ("box", (0, 0.048, 0.13), (0.008, 0.012, 0.01), 0, DARK, "slide"),
        ("box", (0, 0.048, -0.035), (0.03, 0.01, 0.01), 0, DARK, "slide"),
        ("box", (0, -0.045, 0.035), (0.012, 0.006, 0.07), 0, DARK, "gun"),
        ("box", (0, -0.035, 0.022), (0.005, 0.025, 0.008), 8, METAL, "gun"),
        ("box", (0, -0.175, -0.045), (0.038, 0.012, 0.055), -14, DARK, "mag")]),
    "ak47": dict(left=((-0.18, -0.22, -0.05), (-0.02, -0.06, 0.24)), parts=[
        ("box", (0, 0, 0.05), (0.05, 0.07, 0.32), 0, METAL, "gun"),
        ("cyl", (0, 0.012, 0.36), (0.012, 0.34), 0, DARK, "gun"),
        ("cyl", (0, 0.045, 0.27), (0.01, 0.2), 0, DARK, "gun"),
        ("box", (0, 0.0, 0.27), (0.058, 0.05, 0.18), 0, WOOD, "gun"),
        ("box", (0, -0.09, 0.11), (0.035, 0.1, 0.06), 12, DARK, "mag"),
        ("box", (0, -0.155, 0.128), (0.034, 0.07, 0.056), 24, DARK, "mag"),
        ("box", (0, -0.075, -0.06), (0.036, 0.1, 0.045), -18, DARK, "gun"),
        ("box", (0, -0.02, -0.22), (0.045, 0.08, 0.25), -6, WOOD, "gun"),
        ("box", (0, 0.05, 0.4), (0.01, 0.03, 0.01), 0, DARK, "gun"),
        ("box", (0.035, 0.02, 0.12), (0.02, 0.015, 0.03), 0, DARK, "slide"),
        ("box", (0, 0.045, 0.08), (0.03, 0.012, 0.06), 0, DARK, "gun"),
        ("cyl", (0, 0.012, 0.55), (0.016, 0.05), 0, DARK, "gun"),
        ("box", (0, -0.045, -0.01), (0.012, 0.006, 0.08), 0, DARK, "gun")]),
    "shotgun": dict(left=((-0.18, -0.24, 0.0), (-0.02, -0.07, 0.3)), parts=[
        ("box", (0, 0, 0.02), (0.05, 0.07, 0.22), 0, METAL, "gun"),
        ("cyl", (0, 0.02, 0.38), (0.015, 0.5), 0, DARK, "gun"),
        ("cyl", (0, -0.02, 0.38), (0.012, 0.42), 0, DARK, "gun"),
        ("cyl", (0, -0.022, 0.3), (0.022, 0.17), 0, WOOD, "slide"),
        ("box", (0, -0.03, -0.22), (0.045, 0.08, 0.25), -8, WOOD, "gun"),
        ("box", (0, -0.07, -0.07), (0.035, 0.09, 0.045), -18, DARK, "gun"),
        ("cyl", (0, -0.06, 0.06), (0.011, 0.06), 0, RED, "mag"),
        ("box", (0, 0.037, 0.62), (0.008, 0.008, 0.008), 0, METAL, "gun"),
        ("box", (0, -0.05, -0.04), (0.012, 0.006, 0.07), 0, DARK, "gun")]),
    "uzi": dict(left=((-0.2, -0.26, -0.2), (-0.02, -0.12, 0.0)), parts=[
        ("box", (0, 0, 0.04), (0.05, 0.07, 0.22), 0, METAL, "gun"),
        ("cyl", (0, 0.012, 0.18), (0.01, 0.06), 0, DARK, "gun"),
        ("box", (0, -0.06, 0.0), (0.042, 0.09, 0.05), 0, DARK, "gun"),
        ("box", (0, -0.14, 0.0), (0.03, 0.08, 0.04), 0, DARK, "mag"),
        ("box", (0, 0.0, -0.125), (0.03, 0.03, 0.12), 0, DARK, "gun"),
        ("box", (0, 0.04, 0.02), (0.015, 0.012, 0.03), 0, DARK, "slide"),
        ("box", (0, 0.045, 0.13), (0.006, 0.02, 0.01), 0, DARK, "gun"),
        ("box", (0, 0.045, -0.06), (0.03, 0.016, 0.012), 0, DARK, "gun"),
        ("box", (0, -0.045, 0.045), (0.012, 0.006, 0.07), 0, DARK, "gun")]),
    "sniper": dict(left=((-0.18, -0.22, 0.0), (-0.02, -0.06, 0.28)), parts=[
        ("box", (0, 0, 0.02), (0.05, 0.06, 0.24), 0, METAL, "gun"),
        ("cyl", (0, 0.012, 0.44), (0.013, 0.6), 0, DARK, "gun"),
        ("cyl", (0, 0.07, 0.04), (0.022, 0.24), 0, DARK, "gun"),
        ("cyl", (0, 0.07, 0.16), (0.027, 0.02), 0, GLASS, "gun"),
        ("box", (0, 0.045, 0.04), (0.012, 0.025, 0.05), 0, DARK, "gun"),
        ("box", (0, -0.06, 0.04), (0.035, 0.06, 0.07), 0, DARK, "mag"),
        ("box", (0, -0.03, -0.26), (0.05, 0.09, 0.3), -6, WOOD, "gun"),
        ("box", (0, -0.07, -0.08), (0.035, 0.09, 0.045), -18, DARK, "gun"),
        ("box", (0.035, 0.01, -0.03), (0.04, 0.012, 0.012), 0, DARK, "slide"),
        ("cyl", (0.058, 0.01, -0.03), (0.012, 0.014), 0, METAL, "slide"),
        ("box", (0, 0.05, -0.02), (0.03, 0.025, 0.015), 0, DARK, "gun"),
        ("box", (0, 0.05, 0.1), (0.03, 0.025, 0.015), 0, DARK, "gun"),
        ("cyl", (0, 0.07, -0.1), (0.025, 0.05, 0.03), 0, DARK, "gun")]),
}
RIGHT = ((0.09, -0.2, -0.33), (0.0, -0.07, -0.05))  # elbow, wrist
BRASS = (0.78, 0.6, 0.28)
# The spent case each shot throws out of the ejection port (joint "shell"): at rest inside
# the receiver, where nothing sees it; the clip Fire flies it out to the right.
SHELLS = {"pistol": ((0, 0.02, 0.02), 0.005, 0.02, BRASS), "ak47": ((0, 0.01, 0.06), 0.006, 0.04, BRASS),
          "shotgun": ((0, 0.0, 0.02), 0.01, 0.055, RED), "uzi": ((0, 0.01, 0.04), 0.005, 0.02, BRASS),
          "sniper": ((0, 0.01, 0.02), 0.007, 0.06, BRASS)}
# The muzzle flash (joint "flash", its own glowing material): crossed blades and a star in
# front of the muzzle, shrunk to nothing inside the barrel in every clip but the first
# frames of Fire and FireLast. (height of the bore, z of the muzzle).
MUZZLES = {"pistol": (0.025, 0.165), "ak47": (0.012, 0.53), "shotgun": (0.02, 0.63), "uzi": (0.012, 0.21),
           "sniper": (0.012, 0.74)}
FLASH_IN, FLASH_LEN, FLASH_HALF, FLASH_OFF = 0.01, 0.28, 0.045, 0.01
FLASH_COLOUR = (1.0, 0.8, 0.45)

OLIVE, WARHEAD, STEEL = (0.30, 0.35, 0.24), (0.55, 0.24, 0.13), (0.55, 0.56, 0.58)
# The rocket (origin at the base of its warhead, which sticks out of the launcher's muzzle;
# the tail sits in the tube) and the grenade (origin at its middle), in their own axes.
ROCKET = [("cyl", (0, 0, -0.15), (0.026, 0.3), 0, OLIVE, "gun"),
          ("cyl", (0, 0, 0.05), (0.05, 0.1), 0, OLIVE, "gun"),
          ("cyl", (0, 0, 0.17), (0.05, 0.14, 0.012), 0, WARHEAD, "gun"),
          ("box", (0, 0, -0.27), (0.11, 0.008, 0.06), 0, DARK, "gun"),
          ("box", (0, 0, -0.27), (0.008, 0.11, 0.06), 0, DARK, "gun")]
GRENADE = [("cyl", (0, -0.03, 0), (0.022, 0.02, 0.036), -90, OLIVE, "gun"),
           ("cyl", (0, 0, 0), (0.036, 0.04), -90, OLIVE, "gun"),
           ("cyl", (0, 0.03, 0), (0.036, 0.02, 0.022), -90, OLIVE, "gun"),
           ("cyl", (0, 0.05, 0), (0.014, 0.03), -90, STEEL, "gun"),
           ("box", (0.022, 0.03, 0), (0.008, 0.06, 0.016), 0, STEEL, "gun"),
           ("cyl", (-0.02, 0.064, 0), (0.012, 0.004), 0, STEEL, "gun")]
PROJECTILES = {"rocket": ROCKET, "grenade": GRENADE}

# The rocket launcher rests on the right shoulder, the right hand on its grip, the left on
# the front grip; the rocket rides the joint "rocket" (out and back in on a reload). The
# grenade sits in the right hand (joint "gun", a child of the hand), the left hand free.
SPECIAL = {
    "rpg": dict(left=((-0.2, -0.3, 0.0), (-0.03, -0.1, 0.3)), right=((0.1, -0.24, -0.3), (0.0, -0.1, 0.0)),
                extra_bones=[("rocket", (0, 0.02, 0.68), (0, 0.02, 0.78), "gun")],
                icon=("arma_bazuka", "bazuka", "rocket", (0, 0.02, 0.68)), parts=[
        ("cyl", (0, 0.02, 0.12), (0.048, 0.95), 0, OLIVE, "gun"),
        ("cyl", (0, 0.02, 0.6), (0.056, 0.06), 0, DARK, "gun"),
        ("cyl", (0, 0.02, -0.38), (0.05, 0.12, 0.075), 0, DARK, "gun"),
        ("cyl", (0, 0.02, 0.28), (0.052, 0.08), 0, (0.45, 0.33, 0.2), "gun"),
        ("box", (-0.058, 0.072, 0.16), (0.018, 0.035, 0.05), 0, DARK, "gun"),
        ("box", (0, -0.07, 0.02), (0.035, 0.1, 0.045), -12, DARK, "gun"),
        ("box", (0, -0.065, 0.3), (0.03, 0.08, 0.04), -8, DARK, "gun"),
        ("box", (0, -0.04, 0.1), (0.02, 0.03, 0.08), 0, DARK, "gun")]),
    "grenade": dict(left=((-0.3, -0.34, -0.2), (-0.17, -0.2, 0.05)), right=((0.06, -0.18, -0.3), (0.0, -0.06, -0.03)),
                    extra_bones=[], icon=("arma_granada", "granada", "grenade", (0, 0, 0)), parts=[]),
}

# Clip lengths (s) of assets/animations/weapon_*.json, rocket_fire.json, grenade_throw.json.
IDLE, DRAW, FIRE, FIRE_LAST, RELOAD = 3.0, 0.4, 0.2, 0.25, 1.6
ROCKET_FIRE, THROW = 0.45, 1.4


def add_box(bm, centre, size, pitch):
    m = Matrix.Translation(g(*centre)) @ Matrix.Rotation(math.radians(pitch), 4, 'X')
    sx, sy, sz = size
    verts = bmesh.ops.create_cube(bm, size=1.0, matrix=m @ Matrix.Diagonal((sx, sz, sy, 1)))["verts"]
    # Bevelled edges catch the light as machined and moulded parts do.
    edges = list({e for v in verts for e in v.link_edges})
    width = min(0.003, 0.18 * min(size))
    res = bmesh.ops.bevel(bm, geom=list(verts) + edges, offset=width, segments=1, affect='EDGES', clamp_overlap=True)
    return [v for v in res["verts"] if v.is_valid] + [v for v in verts if v.is_valid]


def add_cylinder(bm, a, b, radius, segments=10, radius2=None):
    a, b = Vector(a), Vector(b)
    rot = (b - a).to_track_quat('Z', 'Y').to_matrix().to_4x4()
    m = Matrix.Translation((a + b) / 2) @ rot
    return bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=radius,
                                 radius2=radius if radius2 is None else radius2, depth=(b - a).length,
                                 matrix=m)["verts"]


def add_part(bm, part, offset=(0, 0, 0)):
    """A part (see GUNS) moved by `offset` (game axes); returns its vertices."""
    kind, centre, size, pitch = part[:4]
    cx, cy, cz = (c + o for c, o in zip(centre, offset))
    if kind == "box":
        return add_box(bm, (cx, cy, cz), size, pitch)
    r, length = size[:2]
    r2 = size[2] if len(size) > 2 else None  # the radius at its front end, for a cone
    d = Vector((0, -math.sin(math.radians(pitch)), math.cos(math.radians(pitch)))) * (length / 2)  # along z, pitched
    c = Vector((cx, cy, cz))
    return add_cylinder(bm, g(*(c - d)), g(*(c + d)), r, radius2=r2)


# Shop pictures (assets/ui/menu/arma_*.png) and HUD icons (assets/ui/hud/*.png, white
# silhouettes) rendered from the gun models.
ICONS = {"pistol": (None, "pistola"), "ak47": ("arma_rifle", "rifle"), "shotgun": ("arma_escopeta", "escopeta"),
         "uzi": ("arma_subfusil", "subfusil"), "sniper": ("arma_francotirador", "francotirador")}


def weapon(name):
    return GUNS.get(name) or SPECIAL[name]


def build(name, out_dir):
    common.reset()
    paint_atlas(os.path.join(os.path.dirname(os.path.abspath(out_dir)), "textures", "weapons.png"))
    obj, index_groups = gun_mesh(name, arms=True)
    gun = weapon(name)
    (er, wr), (el, wl) = gun.get("right", RIGHT), gun["left"]
    bones = [("root", (0, 0, 0), (0, 0, 0.05), None),
             ("arm.R", g(*er), g(*wr), "root"), ("hand.R", g(*wr), g(wr[0], wr[1], wr[2] + 0.08), "arm.R"),
             ("gun", (0, 0, 0), g(0, 0, 0.1), "hand.R"),
             ("arm.L", g(*el), g(*wl), "root"), ("hand.L", g(*wl), g(wl[0], wl[1], wl[2] + 0.08), "arm.L")]
    if name in GUNS:
        bones += [("slide", g(0, 0.02, 0), g(0, 0.02, 0.1), "gun"), ("mag", g(0, -0.05, 0), g(0, -0.12, 0), "gun"),
                  ("shell", g(*SHELLS[name][0]), g(SHELLS[name][0][0], SHELLS[name][0][1], SHELLS[name][0][2] + 0.05), "gun"),
                  ("flash", g(0, MUZZLES[name][0], MUZZLES[name][1] - FLASH_IN),
                   g(0, MUZZLES[name][0], MUZZLES[name][1] - FLASH_IN + 0.05), "gun")]
    bones += [(b, g(*head), g(*tail), parent) for b, head, tail, parent in gun.get("extra_bones", [])]
    arm = common.armature("Armature", bones)
    common.bind_rigid(obj, arm, index_groups)
    {"rpg": rpg_clips, "grenade": grenade_clips}.get(name, clips)(arm, name)
    common.export(os.path.join(out_dir, "arms_" + name + ".glb"), [obj, arm])


def build_projectile(name, out_dir):
    """The rocket and the grenade: rigid models of their own."""
    common.reset()
    obj = part_mesh(name, PROJECTILES[name])
    common.export(os.path.join(out_dir, name + ".glb"), [obj])


def render_icons(name, ui_dir):
    common.reset()
    if name in SPECIAL:  # the launcher with its rocket; the grenade alone
        menu, hud, projectile, at = SPECIAL[name]["icon"]
        obj = part_mesh(name, SPECIAL[name]["parts"] + [(*p[:1], tuple(c + o for c, o in zip(p[1], at)), *p[2:])
                                                         for p in PROJECTILES[projectile]])
    else:
        obj, _ = gun_mesh(name, arms=False)
        menu, hud = ICONS[name]
    scene = bpy.context.scene
    scene.render.engine = 'CYCLES'
    scene.cycles.samples = 24
    scene.cycles.device = 'CPU'
    scene.cycles.use_denoising = False
    scene.render.threads_mode = 'FIXED'  # one thread: the same picture on every run
    scene.render.threads = 1
    scene.render.film_transparent = True
    scene.view_settings.view_transform = 'Standard'
    scene.render.image_settings.color_mode = 'RGBA'
    world = bpy.data.worlds.new("World")
    world.color = (0.12, 0.12, 0.13)
    scene.world = world
    sun = bpy.data.objects.new("Sun", bpy.data.lights.new("Sun", 'SUN'))
    sun.data.energy = 4.5
    sun.rotation_euler = (math.radians(40), math.radians(-30), 0)
    scene.collection.objects.link(sun)
    # Side view, muzzle to the right, framed on the gun's bounds.
    corners = [obj.matrix_world @ Vector(c) for c in obj.bound_box]
    lo = Vector((min(c.x for c in corners), min(c.y for c in corners), min(c.z for c in corners)))
    hi = Vector((max(c.x for c in corners), max(c.y for c in corners), max(c.z for c in corners)))
    mid = (lo + hi) / 2
    cam = bpy.data.objects.new("Cam", bpy.data.cameras.new("Cam"))
    cam.data.type = 'ORTHO'
    cam.location = (mid.x - 2, mid.y, mid.z)
    cam.rotation_euler = (math.radians(90), 0, math.radians(-90))
    scene.collection.objects.link(cam)
    scene.camera = cam
    for picture, size, silhouette in ((menu, (512, 256), False), (hud, (192, 96), True)):
        if not picture:
            continue
        scene.render.resolution_x, scene.render.resolution_y = size
        cam.data.ortho_scale = max(hi.y - lo.y, (hi.z - lo.z) * 2) * 1.1
        folder = os.path.join(ui_dir, "hud" if silhouette else "menu")
        path = os.path.join(folder, picture + ".png")
        scene.render.filepath = path
        bpy.ops.render.render(write_still=True)
        if silhouette:
            img = bpy.data.images.load(path)
            px = list(img.pixels)
            for i in range(0, len(px), 4):
                px[i] = px[i + 1] = px[i + 2] = 1.0
                px[i + 3] = 1.0 if px[i + 3] > 0.5 else px[i + 3] * 2
            img.pixels = px
            img.save()
        common.strip_png_text(path)
        print("icon", path)


def gun_mesh(name, arms):
    gun = weapon(name)
    bm = bmesh.new()
    colours, groups, cells = {}, {}, {}
    count = [0]

    def assign(verts, colour, bone):
        count[0] += 1
        for v in verts:
            colours[v] = colour
            cells[v] = (count[0], CELL.get(colour, 0))
        groups.setdefault(bone, []).extend(verts)

    (er, wr), (el, wl) = gun.get("right", RIGHT), gun["left"]
    for side, elbow, wrist in (("R", er, wr), ("L", el, wl)) if arms else ():
        e, w = Vector(elbow), Vector(wrist)
        along = (w - e).normalized()
        cuff = w - along * 0.03
        assign(add_cylinder(bm, g(*e), g(*cuff), 0.044, radius2=0.04), SLEEVE, "arm." + side)
        assign(add_cylinder(bm, g(*(cuff - along * 0.012)), g(*(cuff + along * 0.012)), 0.046), SLEEVE_DARK, "arm." + side)
        assign(add_cylinder(bm, g(*cuff), g(*w), 0.028), SKIN, "arm." + side)
        # The hand: a palm, four fingers closed round the grip and the thumb over it.
        hand = (wrist[0], wrist[1] + 0.005, wrist[2] + 0.035)
        assign(add_box(bm, hand, (0.05, 0.048, 0.07), -10), GLOVE, "hand." + side)
        out = 1 if side == "R" else -1
        for i in range(4):
            f = (hand[0] - out * 0.026, hand[1] - 0.012 - i * 0.0145 + 0.02, hand[2] + 0.03)
            assign(add_box(bm, f, (0.016, 0.013, 0.045 - 0.004 * abs(i - 1.5)), -10), GLOVE, "hand." + side)
        assign(add_box(bm, (hand[0] - out * 0.012, hand[1] + 0.03, hand[2] + 0.03), (0.015, 0.014, 0.05), 15),
               GLOVE, "hand." + side)
    for part in gun["parts"]:
        assign(add_part(bm, part), part[4], part[5])
    if arms and name in SHELLS:
        at, radius, length, colour = SHELLS[name]
        assign(add_part(bm, ("cyl", at, (radius, length), 0, colour, "shell")), colour, "shell")
    if arms and name in MUZZLES:
        y, z = MUZZLES[name]
        z0 = z - FLASH_IN
        verts = []

        def two_sided(points):
            for order in (points, points[::-1]):  # each side its own vertices
                face = [bm.verts.new(g(*c)) for c in order]
                bm.faces.new(face).material_index = 1
                verts.extend(face)
        for k in range(3):  # three blades round the bore
            a = math.pi * k / 3
            dx, dy = math.cos(a) * FLASH_HALF, math.sin(a) * FLASH_HALF
            two_sided([(dx * 0.3, y + dy * 0.3, z0 + 0.02), (-dx * 0.3, y - dy * 0.3, z0 + 0.02),
                       (-dx, y - dy, z0 + FLASH_LEN * 0.45), (0, y, z0 + FLASH_LEN), (dx, y + dy, z0 + FLASH_LEN * 0.45)])
        for k in range(8):  # a star across the bore
            a0, a1 = math.pi * k / 4, math.pi * (k + 1) / 4
            r0, r1 = FLASH_HALF * (1.3 if k % 2 == 0 else 0.5), FLASH_HALF * (0.5 if k % 2 == 0 else 1.3)
            two_sided([(0, y, z0 + 0.03), (math.cos(a0) * r0, y + math.sin(a0) * r0, z0 + 0.03),
                       (math.cos(a1) * r1, y + math.sin(a1) * r1, z0 + 0.03)])
        assign(verts, FLASH_COLOUR, "flash")
    bm.verts.ensure_lookup_table()
    bm.verts.index_update()
    index_colour = {v.index: c for v, c in colours.items()}
    index_cell = {v.index: c for v, c in cells.items()}
    index_groups = {b: [v.index for v in vs] for b, vs in groups.items()}
    return finish_mesh(name, bm, index_colour, index_cell), index_groups


# The weapons' texture: a 4 x 4 atlas of surfaces (assets/textures/weapons.png), each part
# box-projected into the cell of its colour; the cells are detail the vertex colours tint.
SLEEVE_DARK, GLOVE = (0.22, 0.25, 0.16), (0.30, 0.26, 0.22)
CELL = {METAL: 0, DARK: 1, WOOD: 2, SLEEVE: 3, SLEEVE_DARK: 3, SKIN: 4, GLOVE: 5, RED: 6, GLASS: 7, OLIVE: 8,
        WARHEAD: 9, STEEL: 10, BRASS: 10, (0.45, 0.33, 0.2): 2}
ATLAS = 256


def atlas_uvs(obj, index_cell):
    import numpy as np
    mesh = obj.data
    uv = mesh.uv_layers.new(name="UVMap")
    co = np.array([tuple(v.co) for v in mesh.vertices])
    by_part = {}
    for i, (part, cell) in index_cell.items():
        by_part.setdefault(part, []).append(i)
    lo = {p: co[ids].min(axis=0) for p, ids in by_part.items()}
    ext = {p: max(1e-4, float((co[ids].max(axis=0) - co[ids].min(axis=0)).max())) for p, ids in by_part.items()}
    for poly in mesh.polygons:
        part, cell = index_cell[mesh.loops[poly.loop_start].vertex_index]
        n = np.abs(np.array(tuple(poly.normal)))
        axes = [a for a in range(3) if a != int(np.argmax(n))]
        cu, cv = (cell % 4) / 4, (cell // 4) / 4
        for li in range(poly.loop_start, poly.loop_start + poly.loop_total):
            p = (co[mesh.loops[li].vertex_index] - lo[part]) / ext[part]
            uv.data[li].uv = (cu + (0.02 + 0.96 * p[axes[0]]) / 4, cv + (0.02 + 0.96 * p[axes[1]]) / 4)


def paint_atlas(path):
    import numpy as np
    if os.path.exists(path) and getattr(paint_atlas, "done", False):
        return
    paint_atlas.done = True
    y, x = np.mgrid[0:ATLAS, 0:ATLAS]
    u, v = (x + 0.5) / ATLAS * 4, (y + 0.5) / ATLAS * 4  # v up (flipped on writing)
    cell = (np.floor(v).astype(int) * 4 + np.floor(u).astype(int)).reshape(-1)
    fu, fv = (u % 1).reshape(-1), (v % 1).reshape(-1)
    P = np.stack([fu, fv, cell * 0.37], axis=1)
    fbm = common.fbm
    brushed = 0.86 + 0.08 * common.noise3(P * np.array([2, 60, 1]), 3, 4)
    scratch = (np.abs(common.noise3(P * np.array([1, 8, 1]), 5, 12) - 0.5) < 0.01) * 0.12
    wear = 0.1 * (fbm(P, 7, 6) > 0.66)
    stipple = 0.78 + 0.14 * common.noise3(P, 9, 90)
    grain = 0.72 + 0.24 * np.sin((fu * 30 + 5 * fbm(P, 11, 3)) * math.pi) ** 2
    weave = 0.82 + 0.08 * np.sign(np.sin(fu * 240)) * np.sign(np.sin(fv * 240))
    camo = np.where(fbm(P, 13, 5) > 0.55, 0.72, 1.0)
    skin = 0.84 + 0.12 * fbm(P, 15, 10)
    glove = 0.8 + 0.12 * fbm(P, 17, 25) - 0.12 * (np.abs(np.sin(fv * 40)) < 0.1)
    ribs = 0.85 + 0.1 * np.sin(fu * 120)
    glass = 0.6 + 0.4 * fu
    chips = np.where(fbm(P, 19, 9) > 0.68, 1.0, 0.82 + 0.08 * fbm(P, 21, 30))
    g = np.select([cell == 0, cell == 1, cell == 2, cell == 3, cell == 4, cell == 5, cell == 6, cell == 7, cell == 8],
                  [brushed + scratch + wear, stipple + 0.5 * scratch, grain, weave * camo, skin, glove, ribs, glass,
                   chips], brushed + scratch)
    tint = np.ones((len(g), 3))
    tint[cell == 2] = (1.0, 0.86, 0.7)
    img = np.clip(g[:, None] * tint, 0, 1).reshape(ATLAS, ATLAS, 3)
    common.write_png(path, (np.flipud(img) * 255 + 0.5).astype(np.uint8))


def finish_mesh(name, bm, index_colour, index_cell=None):
    # A faint glow, as the lamp-lit night would otherwise leave the gun a black shape.
    mat = common.material(name, "weapons", roughness=0.5, metallic=0.3, emissive=(0.07, 0.07, 0.075))
    obj = common.mesh_object(name, bm, mat)
    # The cells are detail around 0.85: the vertex colours are lifted to match.
    common.paint(obj, lambda p, n, i: tuple(min(1.0, c / 0.85) for c in index_colour[i]))
    if any(poly.material_index == 1 for poly in obj.data.polygons):
        obj.data.materials.append(common.material(name + "_flash", "weapons", emissive=(1.0, 0.9, 0.7)))
    if index_cell is None:
        index_cell = {i: (0, CELL.get(c, 0)) for i, c in index_colour.items()}
    atlas_uvs(obj, index_cell)
    return obj


def part_mesh(name, parts):
    """A rigid mesh of parts (no arms, no bones)."""
    bm = bmesh.new()
    colours = {}
    for part in parts:
        for v in add_part(bm, part):
            colours[v] = part[4]
    bm.verts.ensure_lookup_table()
    bm.verts.index_update()
    return finish_mesh(name, bm, {v.index: c for v, c in colours.items()})


def clips(arm, name):
    back = g(0, 0, -0.035 if name != "shotgun" else -0.09)  # slide, bolt or pump travel
    down = g(0, -0.3, -0.05)
    rest = (0, (0, 0, 0), (0, 0, 0))
    off = [(0, (0, 0, 0), (0, 0, 0), FLASH_OFF)]
    common.key_clip(arm, "Idle", IDLE, {"gun": [rest, (IDLE, (0, 0, 0), (0, 0, 0))],
                                        "flash": off + [(IDLE, (0, 0, 0), (0, 0, 0), FLASH_OFF)]})
    common.key_clip(arm, "Draw", DRAW, {"slide": [rest, (0.15, (0, 0, 0), tuple(back)), (0.3, (0, 0, 0), (0, 0, 0))],
                                        "flash": off + [(DRAW, (0, 0, 0), (0, 0, 0), FLASH_OFF)]})
    kick = (0.03, (-5, 0, 0), (0, 0, 0))
    # The spent case: out of the port to the right and up, tumbling, then gone (shrunk away
    # before it goes back into the receiver for the next shot).
    # Keys fall on whole frames (1/30 s), where the exporter samples the clips.
    f = 1 / common.FPS
    shell = [(0, (0, 0, 0), (0, 0, 0), 1.0), (f, (0, 0, 0), tuple(g(0.035, 0.025, 0.005)), 1.0),
             (2 * f, (120, 0, 40), tuple(g(0.09, 0.06, 0.01)), 1.0), (3 * f, (240, 0, 80), tuple(g(0.14, 0.06, 0.0)), 1.0),
             (4 * f, (350, 0, 120), tuple(g(0.18, 0.03, -0.01)), 0.02), (5 * f, (0, 0, 0), (0, 0, 0), 0.02)]
    # The weapon cross-fades into Fire over 0.1 s: the flash is keyed large, so what shows
    # through the fade peaks at about its modelled size.
    flash = [(0, (0, 0, 0), (0, 0, 0), 2.6), (2 * f, (0, 0, 30), (0, 0, 0), 2.0), (3 * f, (0, 0, 40), (0, 0, 0), FLASH_OFF)]
    common.key_clip(arm, "Fire", FIRE, {
        "gun": [rest, kick, (FIRE, (0, 0, 0), (0, 0, 0))],
        "slide": [rest, (0.03, (0, 0, 0), tuple(back)), (0.12, (0, 0, 0), (0, 0, 0))],
        "shell": shell + [(FIRE, (0, 0, 0), (0, 0, 0), 1.0)],
        "flash": flash + [(FIRE, (0, 0, 0), (0, 0, 0), FLASH_OFF)]})
    common.key_clip(arm, "FireLast", FIRE_LAST, {
        "gun": [rest, kick, (FIRE_LAST, (0, 0, 0), (0, 0, 0))],
        "slide": [rest, (0.03, (0, 0, 0), tuple(back)), (FIRE_LAST, (0, 0, 0), tuple(back))],
        "shell": shell + [(FIRE_LAST, (0, 0, 0), (0, 0, 0), 1.0)],
        "flash": flash + [(FIRE_LAST, (0, 0, 0), (0, 0, 0), FLASH_OFF)]})
    # Reload: the magazine drops out (0.3 s), the left hand brings the new one up and
    # seats it (0.95 s), the slide is racked and released (1.3 s).
    reach = g(0.02, -0.16, -0.02)
    common.key_clip(arm, "Reload", RELOAD, {
        "mag": [rest, (0.25, (0, 0, 0), (0, 0, 0)), (0.45, (0, 0, 0), tuple(down)),
                (0.7, (0, 0, 0), tuple(down * 0.5)), (0.95, (0, 0, 0), (0, 0, 0)), (RELOAD, (0, 0, 0), (0, 0, 0))],
        "arm.L": [rest, (0.35, (0, 0, 0), tuple(reach)), (0.7, (0, 0, 0), tuple(reach + down * 0.4)),
                  (0.95, (0, 0, 0), tuple(reach)), (1.25, (0, 0, 0), (0, 0, 0)), (RELOAD, (0, 0, 0), (0, 0, 0))],
        "slide": [rest, (1.1, (0, 0, 0), (0, 0, 0)), (1.2, (0, 0, 0), tuple(back)), (1.3, (0, 0, 0), (0, 0, 0)),
                  (RELOAD, (0, 0, 0), (0, 0, 0))],
        "flash": off + [(RELOAD, (0, 0, 0), (0, 0, 0), FLASH_OFF)]})


def rpg_clips(arm, name):
    rest = (0, (0, 0, 0), (0, 0, 0))
    common.key_clip(arm, "Idle", IDLE, {"gun": [rest, (IDLE, (0, 0, 0), (0, 0, 0))]})
    # The left hand comes up to the front grip.
    common.key_clip(arm, "Draw", DRAW, {"arm.L": [(0, (0, 0, 0), tuple(g(0, -0.2, -0.15))), (0.3, (0, 0, 0), (0, 0, 0)),
                                                  (DRAW, (0, 0, 0), (0, 0, 0))]})
    common.key_clip(arm, "Fire", ROCKET_FIRE, {
        "gun": [rest, (0.05, (-8, 0, 0), tuple(g(0, 0.01, -0.05))), (ROCKET_FIRE, (0, 0, 0), (0, 0, 0))]})
    # Reload: the left hand drops for a rocket (0.3 s), brings it up in front of the muzzle
    # (0.7 s), pushes it in (0.95 s) and goes back to the grip (1.3 s).
    below = g(0, -0.45, -0.3)
    common.key_clip(arm, "Reload", RELOAD, {
        "rocket": [(0, (0, 0, 0), tuple(below)), (0.3, (0, 0, 0), tuple(below)), (0.7, (0, 0, 0), tuple(g(0, -0.03, 0.2))),
                   (0.95, (0, 0, 0), (0, 0, 0)), (RELOAD, (0, 0, 0), (0, 0, 0))],
        "arm.L": [rest, (0.3, (0, 0, 0), tuple(g(0, -0.3, -0.1))), (0.7, (0, 0, 0), tuple(g(0.02, 0.0, 0.6))),
                  (0.95, (0, 0, 0), tuple(g(0.02, 0.02, 0.42))), (1.3, (0, 0, 0), (0, 0, 0)), (RELOAD, (0, 0, 0), (0, 0, 0))]})


def grenade_clips(arm, name):
    rest = (0, (0, 0, 0), (0, 0, 0))
    common.key_clip(arm, "Idle", IDLE, {"gun": [rest, (IDLE, (0, 0, 0), (0, 0, 0))]})
    # The left hand pulls the pin.
    pin = g(0.12, 0.12, -0.02)
    common.key_clip(arm, "Draw", DRAW, {"arm.L": [rest, (0.2, (0, 0, 0), tuple(pin)), (DRAW, (0, 0, 0), (0, 0, 0))]})
    # The throw: the hand draws back over the shoulder for the second before the grenade
    # leaves (1.0 s), swings forward as it goes and comes back down; the left arm points.
    common.key_clip(arm, "Throw", THROW, {
        "arm.R": [rest, (0.8, (-70, 0, 0), tuple(g(0.02, 0.12, -0.12))), (1.0, (35, 0, 0), tuple(g(-0.02, 0.0, 0.18))),
                  (THROW, (0, 0, 0), (0, 0, 0))],
        "arm.L": [rest, (0.8, (-25, 0, 0), tuple(g(0.06, 0.14, 0.15))), (1.1, (10, 0, 0), tuple(g(0, -0.1, 0))),
                  (THROW, (0, 0, 0), (0, 0, 0))]})
    # The next grenade: the hand drops out of sight (0.3 s), comes back with it (1.0 s) and
    # the left hand pulls its pin (1.3 s).
    common.key_clip(arm, "Reload", RELOAD, {
        "arm.R": [rest, (0.3, (30, 0, 0), tuple(g(0, -0.35, -0.1))), (0.8, (30, 0, 0), tuple(g(0, -0.35, -0.1))),
                  (1.0, (0, 0, 0), (0, 0, 0)), (RELOAD, (0, 0, 0), (0, 0, 0))],
        "arm.L": [rest, (1.1, (0, 0, 0), (0, 0, 0)), (1.3, (0, 0, 0), tuple(pin)), (1.45, (0, 0, 0), (0, 0, 0)),
                  (RELOAD, (0, 0, 0), (0, 0, 0))]})


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = args[0] if args else "assets/models"
    for n in args[1:] or list(GUNS) + list(SPECIAL):
        build(n, out)
        render_icons(n, os.path.join(os.path.dirname(out), "ui"))
    for n in PROJECTILES:
        build_projectile(n, out)
