# The six zombie kinds: a stick figure with the Skin modifier, its armature made by
# Blender from the figure (bones renamed after the joints they end at), torn clothes,
# skin and wounds as vertex colours, and the clips Walk, Run, Attack, Hit, Death.
#   blender -b --python tools/art/zombies.py -- OUT_DIR
import math
import os
import random
import sys

import bpy
from mathutils import Euler, Vector

sys.path.insert(0, os.path.dirname(__file__))
import common  # noqa: E402

# Joints of the figure at height 1.8 before scaling, each named after the bone that
# ends there (the bone from the hip joint to the knee is "thigh.L", so rotating
# "thigh.L" swings the leg at the hip). The arms reach forward a little at rest.
JOINTS = {
    "hips": (0, 0, 0.95), "spine": (0, 0, 1.18), "chest": (0, 0, 1.40), "neck": (0, 0, 1.53),
    "head": (0, -0.02, 1.80),
    "pelvis.L": (0.11, 0, 0.90), "thigh.L": (0.12, 0, 0.50), "shin.L": (0.13, 0.02, 0.08),
    "foot.L": (0.13, -0.13, 0.03),
    "shoulder.L": (0.24, 0, 1.44), "upper_arm.L": (0.29, -0.05, 1.15), "forearm.L": (0.31, -0.16, 0.93),
    "hand.L": (0.31, -0.21, 0.82),
}
for k, (x, y, z) in list(JOINTS.items()):
    if k.endswith(".L"):
        JOINTS[k[:-2] + ".R"] = (-x, y, z)
EDGES = [("hips", "spine"), ("spine", "chest"), ("chest", "neck"), ("neck", "head")]
for side in ("L", "R"):
    EDGES += [("hips", "pelvis." + side), ("pelvis." + side, "thigh." + side), ("thigh." + side, "shin." + side),
              ("shin." + side, "foot." + side), ("chest", "shoulder." + side),
              ("shoulder." + side, "upper_arm." + side), ("upper_arm." + side, "forearm." + side),
              ("forearm." + side, "hand." + side)]
RADIUS = {"hips": (0.17, 0.12), "spine": (0.16, 0.11), "chest": (0.19, 0.12), "neck": (0.06, 0.06),
          "head": (0.11, 0.12), "pelvis.L": (0.09, 0.09), "thigh.L": (0.065, 0.065), "shin.L": (0.05, 0.05),
          "foot.L": (0.045, 0.04), "shoulder.L": (0.065, 0.065), "upper_arm.L": (0.05, 0.05),
          "forearm.L": (0.04, 0.035), "hand.L": (0.035, 0.03)}
for k in list(RADIUS):
    if k.endswith(".L"):
        RADIUS[k[:-2] + ".R"] = RADIUS[k]

# The kinds: height (m), girth, hunch (degrees the spine leans forward at rest),
# skin, shirt, trousers (linear RGB, bright enough to read at night), wound amount.
KINDS = {
    # Zombie1: the common walker.
    "zombie_a": dict(height=1.78, girth=1.0, hunch=8, skin=(0.50, 0.62, 0.42), shirt=(0.45, 0.33, 0.22),
                     trousers=(0.20, 0.25, 0.38), wounds=0.10, seed=1),
    # Zombie2: thin, pale and quick.
    "zombie_b": dict(height=1.85, girth=0.8, hunch=4, skin=(0.72, 0.72, 0.64), shirt=(0.55, 0.55, 0.58),
                     trousers=(0.28, 0.22, 0.18), wounds=0.16, seed=2),
    # Zombie3: big and slow.
    "zombie_c": dict(height=1.72, girth=1.3, hunch=12, skin=(0.58, 0.52, 0.42), shirt=(0.55, 0.16, 0.14),
                     trousers=(0.30, 0.30, 0.30), wounds=0.12, seed=3),
    # Zombie4: small and fast, hunched.
    "zombie_d": dict(height=1.70, girth=0.9, hunch=18, skin=(0.45, 0.58, 0.50), shirt=(0.22, 0.40, 0.24),
                     trousers=(0.35, 0.30, 0.22), wounds=0.22, seed=4),
    # Zombie5: bloated and tough.
    "zombie_e": dict(height=1.76, girth=1.5, hunch=6, skin=(0.64, 0.60, 0.46), shirt=(0.62, 0.56, 0.30),
                     trousers=(0.16, 0.18, 0.24), wounds=0.08, seed=5),
    # Zombie6: tall worker in blue.
    "zombie_f": dict(height=1.80, girth=1.05, hunch=8, skin=(0.52, 0.58, 0.58), shirt=(0.20, 0.30, 0.62),
                     trousers=(0.22, 0.28, 0.52), wounds=0.28, seed=6),
}


# Clips: (name, seconds, loop). Lengths match assets/animations/zombie_model_*.json.
WALK, RUN, ATTACK, HIT, DEATH = 1.2, 0.7, 0.9, 0.4, 1.1


def build_figure(kind):
    s = kind["height"] / 1.8
    names = list(JOINTS)
    verts = [Vector(JOINTS[n]) * s for n in names]
    for v, n in zip(verts, names):
        v.x *= kind["girth"] ** 0.5 if n.startswith(("shoulder", "upper_arm", "forearm", "hand", "pelvis")) else 1
    edges = [(names.index(a), names.index(b)) for a, b in EDGES]
    mesh = bpy.data.meshes.new("Body")
    mesh.from_pydata([tuple(v) for v in verts], edges, [])
    obj = bpy.data.objects.new("Body", mesh)
    bpy.context.collection.objects.link(obj)
    obj.modifiers.new("skin", 'SKIN')
    for i, n in enumerate(names):
        rx, ry = RADIUS[n]
        g = kind["girth"] if n in ("hips", "spine", "chest", "pelvis.L", "pelvis.R") else 1.0
        mesh.skin_vertices[0].data[i].radius = (rx * s * g, ry * s * g)
        mesh.skin_vertices[0].data[i].use_root = (i == 0)
    bpy.context.view_layer.objects.active = obj
    obj.select_set(True)
    bpy.ops.object.skin_armature_create(modifier="skin")
    arm = next(o for o in bpy.data.objects if o.type == 'ARMATURE')
    arm.name = "Armature"
    rename_bones(arm, names, verts)
    bpy.context.view_layer.objects.active = obj
    sub = obj.modifiers.new("sub", 'SUBSURF')
    sub.levels = 1
    bpy.ops.object.modifier_move_to_index(modifier="sub", index=1)
    bpy.ops.object.modifier_apply(modifier="skin")
    bpy.ops.object.modifier_apply(modifier="sub")
    bpy.ops.object.shade_smooth()
    bpy.ops.object.mode_set(mode='EDIT')
    bpy.ops.mesh.select_all(action='SELECT')
    bpy.ops.uv.smart_project(island_margin=0.02)
    bpy.ops.object.mode_set(mode='OBJECT')
    obj.parent = arm
    return obj, arm


def rename_bones(arm, names, verts):
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode='EDIT')
    tails = {}
    for b in arm.data.edit_bones:
        tails[b.name] = min(range(len(verts)), key=lambda i: (verts[i] - b.tail).length)
    bpy.ops.object.mode_set(mode='OBJECT')
    for old, i in tails.items():
        arm.data.bones[old].name = names[i]


def paint(obj, kind):
    rnd = random.Random(kind["seed"])
    s = kind["height"] / 1.8
    wounds = [(Vector((rnd.uniform(-0.2, 0.2), rnd.uniform(-0.15, 0.15), rnd.uniform(0.3, 1.6) * s)),
               rnd.uniform(0.04, 0.09)) for _ in range(int(40 * kind["wounds"]))]
    tears = [(Vector((rnd.uniform(-0.2, 0.2), rnd.uniform(-0.15, 0.15), rnd.uniform(0.5, 1.4) * s)),
              rnd.uniform(0.05, 0.1)) for _ in range(5)]

    def colour(p, n, i):
        z = p.z / s
        skin = kind["skin"]
        if z > 1.5 or (abs(p.x) > 0.27 * s and z < 1.2) :  # head, neck, hands and forearms
            c = skin
        elif z > 0.93:
            c = kind["shirt"]
        elif z > 0.12:
            c = kind["trousers"]
        else:
            c = (0.12, 0.10, 0.09)  # shoes
        if c is not skin and any((p - t).length < r for t, r in tears):
            c = skin  # torn clothes show the skin
        for w, r in wounds:
            d = (p - w).length
            if d < r:
                k = 1 - d / r
                c = tuple(a * (1 - k) + b * k for a, b in zip(c, (0.45, 0.05, 0.04)))
        if z > 1.66 and p.y < -0.07 * s and abs(p.x) < 0.08 * s and abs(z - 1.71) < 0.025:
            c = (0.9, 0.85, 0.2)  # eyes: a pale glint that reads in the dark
        return c

    common.paint(obj, colour)


# Rotations in the armature's axes: +X pitches a bone that points up forward (the
# figure faces -Y) and swings a bone that hangs down backward.
def limb(deg, t, yaw=0):
    """A hanging limb swung forward by `deg` at time t."""
    return (t, (-deg, 0, yaw), None)


def bend(deg, t, yaw=0):
    """A bone that points up pitched forward by `deg` (a knee: the shin folds back)."""
    return (t, (deg, 0, yaw), None)


def clips(arm, kind):
    h = kind["hunch"]

    leg = 0.85 * kind["height"] / 1.8

    def gait(length, stride, knee_lift, arms_up, bob):
        """Each leg: planted and sweeping back for the first half of its cycle, lifted and
        swinging forward for the second; the hips drop as the planted leg leans, so the
        planted foot stays on the ground."""
        steps = 8
        keys = {"hips": []}
        for side, phase in (("L", 0.0), ("R", 0.5)):
            keys["thigh." + side], keys["shin." + side], keys["upper_arm." + side] = [], [], []
            keys["forearm." + side] = [limb(12, 0), limb(12, length)]
        for i in range(steps + 1):
            t = length * i / steps
            lowest = 0.0
            for side, phase in (("L", 0.0), ("R", 0.5)):
                u = (i / steps + phase) % 1.0
                angle = stride * math.cos(2 * math.pi * u)  # forward at u = 0, back at 0.5
                knee = 5 + (knee_lift * math.sin(math.pi * (u - 0.5) / 0.5) if u > 0.5 else 0)
                keys["thigh." + side].append(limb(angle, t))
                keys["shin." + side].append(bend(knee, t))
                keys["upper_arm." + side].append(limb(arms_up - 0.3 * angle, t))
                if u <= 0.5:
                    lowest = max(lowest, leg * (1 - math.cos(math.radians(angle))))
            keys["hips"].append((t, (0, 0, 0), (0, 0, -lowest)))
        keys["spine"] = [(0, (h, 0, 4), None), (length / 2, (h, 0, -4), None), (length, (h, 0, 4), None)]
        keys["head"] = [bend(-h * 0.6, 0, 8), bend(-h * 0.6, length / 2, -8), bend(-h * 0.6, length, 8)]
        return keys

    common.key_clip(arm, "Walk", WALK, gait(WALK, 24, 40, 75, 0.025))
    common.key_clip(arm, "Run", RUN, gait(RUN, 40, 70, 60, 0.05))
    attack = {}
    for side, late in (("L", 0), ("R", 0.04)):
        attack["upper_arm." + side] = [limb(75, 0), limb(150, 0.3 + late), limb(40, 0.5 + late), limb(75, ATTACK)]
        attack["forearm." + side] = [limb(12, 0), limb(40, 0.3 + late), limb(5, 0.5 + late), limb(12, ATTACK)]
    attack["spine"] = [bend(h, 0), bend(h - 12, 0.3), bend(h + 25, 0.5), bend(h, ATTACK)]
    common.key_clip(arm, "Attack", ATTACK, attack)
    hit = {"spine": [bend(h, 0), bend(h - 22, 0.1), bend(h, HIT)],
           "head": [bend(0, 0), bend(-25, 0.1), bend(0, HIT)],
           "upper_arm.L": [limb(75, 0), limb(45, 0.12), limb(75, HIT)],
           "upper_arm.R": [limb(75, 0), limb(50, 0.12), limb(75, HIT)]}
    common.key_clip(arm, "Hit", HIT, hit)
    # Death: the knees give, the body tips backwards about the hip joint and lies on
    # the ground: the hips drop by their height less the body's half thickness. The root
    # bone Blender made starts away from the hips, so each key turns about the hip joint.
    s = kind["height"] / 1.8
    hip = Vector(JOINTS["hips"]) * s
    head = arm.data.bones["hips"].head_local
    drop = hip.z - 0.12 - 0.02 * kind["girth"]

    def fall(t, rot, back, down):
        q = Euler(tuple(math.radians(a) for a in rot), 'XYZ').to_quaternion()
        loc = hip + Vector((0, back, -down)) - head - q @ (hip - head)
        return (t, rot, tuple(loc))

    death = {
        "hips": [fall(0, (0, 0, 0), 0, 0), fall(0.35, (-15, 0, 0), 0.05, 0.3 * drop),
                 fall(0.85, (-86, 0, 6), 0.25, drop - 0.02), fall(DEATH, (-90, 0, 6), 0.25, drop)],
        "thigh.L": [limb(0, 0), limb(45, 0.35), limb(12, 0.85), limb(10, DEATH)],
        "thigh.R": [limb(0, 0), limb(35, 0.35), limb(4, 0.85), limb(2, DEATH)],
        "shin.L": [bend(0, 0), bend(70, 0.35), bend(12, 0.85), bend(10, DEATH)],
        "shin.R": [bend(0, 0), bend(60, 0.35), bend(6, 0.85), bend(4, DEATH)],
        "upper_arm.L": [limb(75, 0), limb(120, 0.5), limb(160, DEATH, 20)],
        "upper_arm.R": [limb(75, 0), limb(100, 0.5), limb(150, DEATH, -25)],
        "head": [bend(0, 0), bend(-20, 0.6), bend(-10, DEATH, 35)],
    }
    common.key_clip(arm, "Death", DEATH, death)


def build(name, out_dir):
    common.reset()
    kind = KINDS[name]
    body, arm = build_figure(kind)
    paint(body, kind)
    # A glow (tinted by the vertex colours when drawn) keeps zombies readable in the dark
    # streets at the distance fights start.
    body.data.materials.append(common.material("zombie", "skin", emissive=(0.6, 0.6, 0.6)))
    clips(arm, kind)
    common.export(os.path.join(out_dir, name + ".glb"), [body, arm])


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = args[0] if args else "assets/models"
    only = args[1:] or list(KINDS)
    for n in only:
        build(n, out)
