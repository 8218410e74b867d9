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

METAL, DARK, WOOD = (0.40, 0.41, 0.44), (0.20, 0.20, 0.22), (0.55, 0.33, 0.17)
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
        ("box", (0, 0.048, -0.035), (0.03, 0.01, 0.01), 0, DARK, "slide")]),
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
        ("box", (0.035, 0.02, 0.12), (0.02, 0.015, 0.03), 0, DARK, "slide")]),
    "shotgun": dict(left=((-0.18, -0.24, 0.0), (-0.02, -0.07, 0.3)), parts=[
        ("box", (0, 0, 0.02), (0.05, 0.07, 0.22), 0, METAL, "gun"),
        ("cyl", (0, 0.02, 0.38), (0.015, 0.5), 0, DARK, "gun"),
        ("cyl", (0, -0.02, 0.38), (0.012, 0.42), 0, DARK, "gun"),
        ("cyl", (0, -0.022, 0.3), (0.022, 0.17), 0, WOOD, "slide"),
        ("box", (0, -0.03, -0.22), (0.045, 0.08, 0.25), -8, WOOD, "gun"),
        ("box", (0, -0.07, -0.07), (0.035, 0.09, 0.045), -18, DARK, "gun"),
        ("cyl", (0, -0.06, 0.06), (0.011, 0.06), 0, RED, "mag")]),
    "uzi": dict(left=((-0.2, -0.26, -0.2), (-0.02, -0.12, 0.0)), parts=[
        ("box", (0, 0, 0.04), (0.05, 0.07, 0.22), 0, METAL, "gun"),
        ("cyl", (0, 0.012, 0.18), (0.01, 0.06), 0, DARK, "gun"),
        ("box", (0, -0.06, 0.0), (0.042, 0.09, 0.05), 0, DARK, "gun"),
        ("box", (0, -0.14, 0.0), (0.03, 0.08, 0.04), 0, DARK, "mag"),
        ("box", (0, 0.0, -0.125), (0.03, 0.03, 0.12), 0, DARK, "gun"),
        ("box", (0, 0.04, 0.02), (0.015, 0.012, 0.03), 0, DARK, "slide")]),
    "sniper": dict(left=((-0.18, -0.22, 0.0), (-0.02, -0.06, 0.28)), parts=[
        ("box", (0, 0, 0.02), (0.05, 0.06, 0.24), 0, METAL, "gun"),
        ("cyl", (0, 0.012, 0.44), (0.013, 0.6), 0, DARK, "gun"),
        ("cyl", (0, 0.07, 0.04), (0.022, 0.24), 0, DARK, "gun"),
        ("cyl", (0, 0.07, 0.16), (0.027, 0.02), 0, GLASS, "gun"),
        ("box", (0, 0.045, 0.04), (0.012, 0.025, 0.05), 0, DARK, "gun"),
        ("box", (0, -0.06, 0.04), (0.035, 0.06, 0.07), 0, DARK, "mag"),
        ("box", (0, -0.03, -0.26), (0.05, 0.09, 0.3), -6, WOOD, "gun"),
        ("box", (0, -0.07, -0.08), (0.035, 0.09, 0.045), -18, DARK, "gun"),
        ("box", (0.035, 0.01, -0.03), (0.04, 0.012, 0.012), 0, DARK, "slide")]),
}
RIGHT = ((0.09, -0.2, -0.33), (0.0, -0.07, -0.05))  # elbow, wrist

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
    return bmesh.ops.create_cube(bm, size=1.0, matrix=m @ Matrix.Diagonal((sx, sz, sy, 1)))["verts"]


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
    obj, index_groups = gun_mesh(name, arms=True)
    gun = weapon(name)
    (er, wr), (el, wl) = gun.get("right", RIGHT), gun["left"]
    bones = [("root", (0, 0, 0), (0, 0, 0.05), None),
             ("arm.R", g(*er), g(*wr), "root"), ("hand.R", g(*wr), g(wr[0], wr[1], wr[2] + 0.08), "arm.R"),
             ("gun", (0, 0, 0), g(0, 0, 0.1), "hand.R"),
             ("arm.L", g(*el), g(*wl), "root"), ("hand.L", g(*wl), g(wl[0], wl[1], wl[2] + 0.08), "arm.L")]
    if name in GUNS:
        bones += [("slide", g(0, 0.02, 0), g(0, 0.02, 0.1), "gun"), ("mag", g(0, -0.05, 0), g(0, -0.12, 0), "gun")]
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
    colours, groups = {}, {}

    def assign(verts, colour, bone):
        bm.verts.index_update()
        for v in verts:
            colours[v] = colour
        groups.setdefault(bone, []).extend(verts)

    (er, wr), (el, wl) = gun.get("right", RIGHT), gun["left"]
    for side, elbow, wrist in (("R", er, wr), ("L", el, wl)) if arms else ():
        assign(add_cylinder(bm, g(*elbow), g(*wrist), 0.042), SLEEVE, "arm." + side)
        hand = (wrist[0], wrist[1] + 0.005, wrist[2] + 0.035)
        assign(add_box(bm, hand, (0.055, 0.05, 0.085), -10), SKIN, "hand." + side)
    for part in gun["parts"]:
        assign(add_part(bm, part), part[4], part[5])
    bm.verts.ensure_lookup_table()
    bm.verts.index_update()
    index_colour = {v.index: c for v, c in colours.items()}
    index_groups = {b: [v.index for v in vs] for b, vs in groups.items()}
    return finish_mesh(name, bm, index_colour), index_groups


def finish_mesh(name, bm, index_colour):
    # A faint glow, as the lamp-lit night would otherwise leave the gun a black shape.
    mat = common.material(name, "metal", roughness=0.5, metallic=0.3, emissive=(0.07, 0.07, 0.075))
    obj = common.mesh_object(name, bm, mat)
    common.paint(obj, lambda p, n, i: index_colour[i])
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
    common.key_clip(arm, "Idle", IDLE, {"gun": [rest, (IDLE, (0, 0, 0), (0, 0, 0))]})
    common.key_clip(arm, "Draw", DRAW, {"slide": [rest, (0.15, (0, 0, 0), tuple(back)), (0.3, (0, 0, 0), (0, 0, 0))]})
    kick = (0.03, (-5, 0, 0), (0, 0, 0))
    common.key_clip(arm, "Fire", FIRE, {
        "gun": [rest, kick, (FIRE, (0, 0, 0), (0, 0, 0))],
        "slide": [rest, (0.03, (0, 0, 0), tuple(back)), (0.12, (0, 0, 0), (0, 0, 0))]})
    common.key_clip(arm, "FireLast", FIRE_LAST, {
        "gun": [rest, kick, (FIRE_LAST, (0, 0, 0), (0, 0, 0))],
        "slide": [rest, (0.03, (0, 0, 0), tuple(back)), (FIRE_LAST, (0, 0, 0), tuple(back))]})
    # Reload: the magazine drops out (0.3 s), the left hand brings the new one up and
    # seats it (0.95 s), the slide is racked and released (1.3 s).
    reach = g(0.02, -0.16, -0.02)
    common.key_clip(arm, "Reload", RELOAD, {
        "mag": [rest, (0.25, (0, 0, 0), (0, 0, 0)), (0.45, (0, 0, 0), tuple(down)),
                (0.7, (0, 0, 0), tuple(down * 0.5)), (0.95, (0, 0, 0), (0, 0, 0)), (RELOAD, (0, 0, 0), (0, 0, 0))],
        "arm.L": [rest, (0.35, (0, 0, 0), tuple(reach)), (0.7, (0, 0, 0), tuple(reach + down * 0.4)),
                  (0.95, (0, 0, 0), tuple(reach)), (1.25, (0, 0, 0), (0, 0, 0)), (RELOAD, (0, 0, 0), (0, 0, 0))],
        "slide": [rest, (1.1, (0, 0, 0), (0, 0, 0)), (1.2, (0, 0, 0), tuple(back)), (1.3, (0, 0, 0), (0, 0, 0)),
                  (RELOAD, (0, 0, 0), (0, 0, 0))]})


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
