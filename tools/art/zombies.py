# The six zombie kinds: a stick figure with the Skin modifier, its armature made by
# Blender from the figure (bones renamed after the joints they end at), a jaw, ears and
# the cloth of each kind's dress, a colour texture painted in 3D (face, hair, torn
# clothes, rotting skin, wounds and blood; assets/textures/zombie_*.png), and the clips
# Walk, Run (each kind's own gait), Attack, Hit, Death, DeathFront and DeathHead.
#   blender -b --python tools/art/zombies.py -- OUT_DIR
import math
import os
import random
import sys

import bpy
import bmesh
from mathutils import Euler, Matrix, Vector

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

# The kinds: height (m), girth, hunch (degrees the spine leans forward at rest), skin
# (sRGB as painted), how it is dressed and its hair, how torn and bloody, and its gait.
KINDS = {
    # Zombie1: the common walker, in street clothes: a flannel shirt and jeans. Shambles.
    "zombie_a": dict(height=1.78, girth=1.0, hunch=8, skin=(0.55, 0.60, 0.47), dress="street", hair="short",
                     hair_colour=(0.16, 0.12, 0.09), wounds=0.5, blood=0.5, gait="shamble", seed=1),
    # Zombie2: thin, pale and quick, in a hospital gown, barefoot. Lurches forward.
    "zombie_b": dict(height=1.85, girth=0.8, hunch=4, skin=(0.74, 0.73, 0.66), dress="gown", hair="long",
                     hair_colour=(0.30, 0.27, 0.22), wounds=0.6, blood=0.6, gait="lurch", seed=2),
    # Zombie3: big and slow, in a vest and work trousers. Drags itself side to side.
    "zombie_c": dict(height=1.72, girth=1.3, hunch=12, skin=(0.62, 0.55, 0.45), dress="vest", hair="bald",
                     hair_colour=(0.1, 0.1, 0.1), wounds=0.6, blood=0.5, gait="sway", seed=3),
    # Zombie4: small and fast, hunched, in a hoodie and track trousers. Runs.
    "zombie_d": dict(height=1.70, girth=0.9, hunch=18, skin=(0.50, 0.58, 0.52), dress="hoodie", hair="short",
                     hair_colour=(0.08, 0.07, 0.06), wounds=0.7, blood=0.8, gait="run", seed=4),
    # Zombie5: bloated and tough, in what is left of a suit and tie. Shambles heavily.
    "zombie_e": dict(height=1.76, girth=1.5, hunch=6, skin=(0.66, 0.62, 0.50), dress="suit", hair="patchy",
                     hair_colour=(0.40, 0.38, 0.36), wounds=0.4, blood=0.5, gait="shamble", seed=5),
    # Zombie6: tall worker in blue overalls and boots. Limps on its right leg.
    "zombie_f": dict(height=1.80, girth=1.05, hunch=8, skin=(0.56, 0.60, 0.58), dress="overalls", hair="short",
                     hair_colour=(0.22, 0.16, 0.10), wounds=0.8, blood=0.7, gait="limp", seed=6),
}

TEXTURE_SIZE = 512


# Clips: (name, seconds). Lengths match assets/animations/zombie_model_*.json.
WALK, RUN, ATTACK, HIT, DEATH, DEATH_FRONT, DEATH_HEAD = 1.2, 0.7, 0.9, 0.4, 1.1, 1.2, 1.2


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




# ---------------------------------------------------------------- the figure's extra parts
# Part numbers (painted differently): 0 body, 1 jaw, 2 ears, 3 cloth hanging from the
# waist (gown, jacket, rags), 4 hood, 5 belt, 6 blood of a head shot.
BODY, JAW, EARS, HEM, HOOD, BELT, SPRAY = range(7)


def head_frame(body, s):
    """Centre and half sizes of the head (the skull, above the neck), Blender's axes."""
    g = body.vertex_groups["head"].index
    pts = [v.co for v in body.data.vertices
           if any(x.group == g and x.weight > 0.5 for x in v.groups) and v.co.z > 1.6 * s]
    lo = Vector((min(p.x for p in pts), min(p.y for p in pts), min(p.z for p in pts)))
    hi = Vector((max(p.x for p in pts), max(p.y for p in pts), max(p.z for p in pts)))
    return (lo + hi) / 2, (hi - lo) / 2


def add_extras(body, arm, kind):
    """Joins the jaw, ears, the kind's hanging cloth, hood or belt and the head shot's blood
    into the body, each vertex weighted to its bones; returns {vertex index: part}."""
    s = kind["height"] / 1.8
    hc, hr = head_frame(body, s)
    bm = bmesh.new()
    tagged = {}  # new vertex: (part, {bone: weight})

    def take(verts, part, bones):
        for v in verts:
            tagged[v] = (part, bones(v.co) if callable(bones) else bones)

    # The jaw hangs a little open under the face; the ears stick out at the sides.
    jaw = Matrix.Translation(hc + Vector((0, -0.55 * hr.y, -0.62 * hr.z))) @ Matrix.Rotation(math.radians(14), 4, 'X')
    take(bmesh.ops.create_cube(bm, size=1.0, matrix=jaw @ Matrix.Diagonal((1.35 * hr.x, 1.1 * hr.y, 0.42 * hr.z, 1)))["verts"],
         JAW, {"head": 1.0})
    for side in (-1, 1):
        ear = Matrix.Translation(hc + Vector((side * 0.97 * hr.x, 0.1 * hr.y, 0.02 * hr.z)))
        take(bmesh.ops.create_cone(bm, cap_ends=True, segments=6, radius1=1.0, radius2=0.7, depth=1.0,
                                   matrix=ear @ Matrix.Rotation(math.radians(side * 90), 4, 'Y') @
                                   Matrix.Diagonal((0.42 * hr.z, 0.3 * hr.y, 0.22 * hr.x, 1)))["verts"],
             EARS, {"head": 1.0})
    # Cloth hanging from the waist: a ring of open tubes whose lower rings follow the thighs.
    hem = {"gown": (1.02, 0.50, 1.18, 1.5), "suit": (1.0, 0.80, 1.12, 1.22), "street": (0.97, 0.86, 1.05, 1.1)}
    if kind["dress"] in hem:
        top, bottom, r_top, r_bottom = hem[kind["dress"]]
        rings, seg = 4, 14
        rx, ry = RADIUS["hips"][0] * s * kind["girth"], RADIUS["hips"][1] * s * kind["girth"]
        rnd = random.Random(kind["seed"] * 7)
        ring_verts = []
        for r in range(rings):
            u = r / (rings - 1)
            z = (top + (bottom - top) * u) * s
            k = r_top + (r_bottom - r_top) * u
            ring = []
            for i in range(seg):
                a = 2 * math.pi * i / seg
                dz = -rnd.uniform(0, 0.07) * s if r == rings - 1 else 0  # a ragged hem
                ring.append(bm.verts.new((math.cos(a) * rx * k, math.sin(a) * ry * k, z + dz)))
            ring_verts.append(ring)
        for r in range(rings - 1):
            for i in range(seg):
                j = (i + 1) % seg
                bm.faces.new((ring_verts[r][i], ring_verts[r][j], ring_verts[r + 1][j], ring_verts[r + 1][i]))

        def follow(co):
            down = min(1.0, max(0.0, (top * s - co.z) / ((top - bottom) * s)))
            side = "thigh.L" if co.x > 0 else "thigh.R"
            w = 0.7 * down * min(1.0, abs(co.x) / (rx * 0.5))
            return {"spine": 1 - w, side: w} if w > 0.01 else {"spine": 1.0}
        take([v for ring in ring_verts for v in ring], HEM, follow)
    if kind["dress"] == "hoodie":  # the hood, fallen down the back of the neck
        hood = Matrix.Translation((0, 0.075 * s, 1.47 * s)) @ Matrix.Rotation(math.radians(-20), 4, 'X')
        take(bmesh.ops.create_cone(bm, cap_ends=True, segments=10, radius1=1.0, radius2=0.8, depth=1.0,
                                   matrix=hood @ Matrix.Rotation(math.radians(90), 4, 'X') @
                                   Matrix.Diagonal((0.13 * s, 0.08 * s, 0.1 * s, 1)))["verts"],
             HOOD, {"chest": 1.0})
    if kind["dress"] in ("vest", "overalls"):  # a belt round the waist
        rx, ry = RADIUS["hips"][0] * s * kind["girth"] * 1.06, RADIUS["hips"][1] * s * kind["girth"] * 1.08
        belt = bmesh.ops.create_cone(bm, cap_ends=False, segments=14, radius1=1.0, radius2=1.0, depth=0.05 * s,
                                     matrix=Matrix.Translation((0, 0, 0.95 * s)) @ Matrix.Diagonal((rx, ry, 1, 1)))
        take(belt["verts"], BELT, {"spine": 1.0})
    # The head shot's blood: a cluster of drops inside the skull, thrown out by one clip.
    rnd = random.Random(kind["seed"] * 13)
    for i in range(14):
        c = hc + Vector((rnd.uniform(-0.5, 0.5) * hr.x, rnd.uniform(-0.1, 0.6) * hr.y, rnd.uniform(-0.2, 0.5) * hr.z))
        r = rnd.uniform(0.006, 0.014) * s
        take(bmesh.ops.create_cube(bm, size=1.6, matrix=Matrix.Translation(c) @ Matrix.Rotation(i, 4, 'Z') @
                                   Matrix.Diagonal((r, r * 1.6, r, 1)))["verts"],
             SPRAY, {"blood": 1.0})
    bm.normal_update()
    bm.verts.index_update()
    parts, weights = [], []
    for v in bm.verts:
        part, w = tagged[v]
        parts.append(part)
        weights.append(w)
    mesh = bpy.data.meshes.new("Extras")
    bm.to_mesh(mesh)
    bm.free()
    extra = bpy.data.objects.new("Extras", mesh)
    bpy.context.collection.objects.link(extra)
    for i, w in enumerate(weights):
        for bone, val in w.items():
            vg = extra.vertex_groups.get(bone) or extra.vertex_groups.new(name=bone)
            vg.add([i], val, 'REPLACE')
    first = len(body.data.vertices)
    bpy.ops.object.select_all(action='DESELECT')
    extra.select_set(True)
    body.select_set(True)
    bpy.context.view_layer.objects.active = body
    bpy.ops.object.join()
    for poly in body.data.polygons:
        poly.use_smooth = True
    part_of = {i: BODY for i in range(first)}
    part_of.update({first + i: p for i, p in enumerate(parts)})
    return part_of, hc, hr


def add_blood_bone(arm, hc):
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode='EDIT')
    b = arm.data.edit_bones.new("blood")
    b.head, b.tail = hc, hc + Vector((0, 0, 0.05))
    b.parent = arm.data.edit_bones["head"]
    bpy.ops.object.mode_set(mode='OBJECT')


def unwrap(body, part_of, head_scale=2.2):
    """A box projection of its own (Blender's smart projection packs differently from run to
    run): faces grouped by the bone they follow most, their side and the axis their normal
    points along, each group projected along that axis, the head's groups given
    `head_scale` times the texels per metre, and the groups packed on shelves."""
    mesh = body.data
    names = {g.index: g.name for g in body.vertex_groups}
    while mesh.uv_layers:
        mesh.uv_layers.remove(mesh.uv_layers[0])
    uv = mesh.uv_layers.new(name="UVMap")
    mesh.uv_layers.active = uv
    charts = {}
    for poly in mesh.polygons:
        w = {}
        for vi in poly.vertices:
            for x in mesh.vertices[vi].groups:
                w[names[x.group]] = w.get(names[x.group], 0) + x.weight
        bone = max(sorted(w), key=lambda k: w[k]) if w else "none"
        n = poly.normal
        axis = max(range(3), key=lambda i: abs(n[i]))
        key = (bone, axis, n[axis] > 0, part_of[poly.vertices[0]])
        charts.setdefault(key, []).append(poly.index)
    placed = []
    for key in sorted(charts):
        bone, axis, positive, part = key
        k = head_scale if bone in ("head", "blood") else 1.0
        a, b = [i for i in range(3) if i != axis]
        pts = {}
        for pi in charts[key]:
            for li in mesh.polygons[pi].loop_indices:
                co = mesh.vertices[mesh.loops[li].vertex_index].co
                pts[li] = ((-co[a] if positive == (axis == 1) else co[a]) * k, co[b] * k)
        lo_u = min(p[0] for p in pts.values())
        lo_v = min(p[1] for p in pts.values())
        w = max(p[0] for p in pts.values()) - lo_u
        h = max(p[1] for p in pts.values()) - lo_v
        placed.append((h, w, key, {li: (p[0] - lo_u, p[1] - lo_v) for li, p in pts.items()}))
    # Shelves: tallest first, left to right; the whole scaled into the unit square.
    placed.sort(key=lambda c: (-round(c[0], 6), -round(c[1], 6), c[2]))
    total = sum((c[0] + 0.01) * (c[1] + 0.01) for c in placed)
    width = math.sqrt(total) * 1.15
    x = y = shelf = 0.0
    spots = []
    for h, w, key, pts in placed:
        if x + w > width and x > 0:
            x, y, shelf = 0.0, y + shelf + 0.01, 0.0
        spots.append((x, y, pts))
        x += w + 0.01
        shelf = max(shelf, h)
    side = max(width, y + shelf)
    for x0, y0, pts in spots:
        for li, (u, v) in pts.items():
            uv.data[li].uv = ((x0 + u) / side, (y0 + v) / side)


# Bone classes the painter tells apart (from the vertex groups' weights).
CLASSES = {"head": ("head",), "neck": ("neck",), "chest": ("chest", "shoulder.L", "shoulder.R"), "spine": ("spine",),
           "pelvis": ("pelvis.L", "pelvis.R"), "upper_arm": ("upper_arm.L", "upper_arm.R"),
           "forearm": ("forearm.L", "forearm.R"), "hand": ("hand.L", "hand.R"), "thigh": ("thigh.L", "thigh.R"),
           "shin": ("shin.L", "shin.R"), "foot": ("foot.L", "foot.R")}
CLASS_NAMES = list(CLASSES)


def vertex_extras(body, part_of):
    """Per vertex: one-hot part (7), then the weight of each bone class."""
    names = {g.index: g.name for g in body.vertex_groups}
    out = {}
    for v in body.data.vertices:
        row = [0.0] * (7 + len(CLASSES))
        row[part_of[v.index]] = 1.0
        for x in v.groups:
            n = names[x.group]
            for ci, c in enumerate(CLASS_NAMES):
                if n in CLASSES[c]:
                    row[7 + ci] += x.weight
        out[v.index] = tuple(row)
    return out


# ---------------------------------------------------------------- the painted skin and clothes
def mix(a, b, t):
    return a * (1 - t[:, None]) + b * t[:, None]


def rgb(c, n):
    import numpy as np
    return np.tile(np.array(c, float), (n, 1))


def smooth(lo, hi, x):
    import numpy as np
    t = np.clip((x - lo) / (hi - lo), 0, 1)
    return t * t * (3 - 2 * t)


def painter(kind, hc, hr):
    import numpy as np
    s = kind["height"] / 1.8
    seed = kind["seed"] * 101
    fbm = common.fbm

    def colour(P, N, X):
        n = len(P)
        part = np.argmax(X[:, :7], axis=1)
        cls = np.array(CLASS_NAMES)[np.argmax(X[:, 7:], axis=1)]
        z = P[:, 2] / s
        x, y = P[:, 0], P[:, 1]
        front = -N[:, 1]  # the figure faces -Y
        # Skin: mottled grey-green with bruises, yellowed rot, dark veins and sores.
        mottle = fbm(P, seed, 7)
        skin = rgb(kind["skin"], n) * (0.68 + 0.36 * mottle)[:, None]
        skin = mix(skin, rgb((0.36, 0.27, 0.38), n), 0.8 * smooth(0.58, 0.75, fbm(P, seed + 1, 5)))
        skin = mix(skin, rgb((0.55, 0.55, 0.26), n), 0.6 * smooth(0.6, 0.78, fbm(P, seed + 2, 4)))
        vein = np.abs(fbm(P, seed + 3, 9, 3) - 0.5)
        skin = skin * (1 - 0.35 * (vein < 0.018))[:, None]
        sore = smooth(0.66, 0.74, fbm(P, seed + 4, 12)) * (0.5 + kind["wounds"])
        flesh = mix(rgb((0.62, 0.28, 0.26), n), rgb((0.28, 0.03, 0.03), n), smooth(0.72, 0.8, fbm(P, seed + 4, 12)))
        skin = mix(skin, flesh, np.clip(sore, 0, 1))
        c = skin.copy()
        grime = (0.72 + 0.4 * fbm(P, seed + 5, 11))[:, None]
        weave = (0.92 + 0.08 * np.sin(P[:, 2] * 900) * np.sin((P[:, 0] + P[:, 1]) * 900))[:, None]
        dress = kind["dress"]
        torso = np.isin(cls, ("chest", "spine", "neck"))
        pelvis = cls == "pelvis"
        legs = np.isin(cls, ("thigh", "shin"))
        arms = np.isin(cls, ("upper_arm", "forearm"))
        feet = cls == "foot"
        ragged = 0.05 * (fbm(P, seed + 6, 25, 2) - 0.5) * 2
        # What each kind wears: a cloth mask and its colour.
        cloth = np.zeros(n, bool)
        cc = rgb((0.5, 0.5, 0.5), n)
        if dress == "street":
            shirt = (torso | (cls == "upper_arm") | ((cls == "forearm") & (z > 1.02 + ragged))) | (pelvis & (z > 0.93 + ragged))
            shirt |= part == HEM
            check = ((np.floor(P[:, 0] * 28 + 0.3) + np.floor(P[:, 2] * 28)) % 2)[:, None]
            stripe = ((np.floor(P[:, 2] * 28) % 2) * (np.floor(P[:, 0] * 28 + P[:, 1] * 28) % 2))[:, None]
            flannel = rgb((0.52, 0.14, 0.12), n) * (0.7 + 0.3 * check) * (1 - 0.35 * stripe)
            jeans = rgb((0.24, 0.32, 0.48), n) * (0.85 + 0.3 * fbm(P, seed + 7, 30, 2))[:, None]
            cloth = shirt | pelvis | legs | feet
            cc = np.where(shirt[:, None], flannel, jeans)
            cc = np.where(feet[:, None], rgb((0.28, 0.22, 0.18), n), cc)
        elif dress == "gown":
            gown = torso | pelvis | (part == HEM) | ((cls == "upper_arm") & (z > 1.3 + ragged)) | ((cls == "thigh") & (z > 0.62 + ragged))
            dots = ((np.sin(P[:, 0] * 140) * np.sin(P[:, 2] * 140) * np.sin(P[:, 1] * 140 + 1)) > 0.55)[:, None]
            fabric = rgb((0.56, 0.70, 0.72), n) * (1 - 0.18 * dots)
            fabric = mix(fabric, rgb((0.62, 0.56, 0.34), n), 0.5 * smooth(0.6, 0.75, fbm(P, seed + 8, 6)))  # stains
            cloth = gown
            cc = fabric
            # The gown is open at the back: skin between its edges.
            back_open = (N[:, 1] > 0.35) & (np.abs(x) < 0.035 * s + 0.02 * np.sin(z * 30)) & (z > 1.0) & torso
            cloth &= ~back_open
            # An ID band round the left wrist.
            band = (cls == "forearm") & (z < 0.97) & (z > 0.94) & (x > 0)
            cloth |= band
            cc = np.where(band[:, None], rgb((0.9, 0.9, 0.85), n), cc)
        elif dress == "vest":
            vest = (torso & ~((cls == "chest") & (z > 1.38) & (np.abs(x) > 0.06 * s * kind["girth"]))) | (pelvis & (z > 0.95 + ragged))
            vest |= (cls == "chest") & (np.abs(np.abs(x) - 0.1 * s) < 0.02) & (z > 1.38)  # straps
            trousers = (pelvis & ~vest) | legs
            cloth = vest | trousers | feet
            cc = np.where(vest[:, None], rgb((0.78, 0.76, 0.66), n), rgb((0.42, 0.36, 0.24), n) * weave)
            cc = np.where(feet[:, None], rgb((0.2, 0.16, 0.12), n), cc)
        elif dress == "hoodie":
            top = torso | arms | (pelvis & (z > 0.9 + ragged)) | (part == HOOD)
            top &= ~((cls == "forearm") & (z < 0.96))
            pocket = top & (front > 0.5) & (z > 0.98) & (z < 1.12) & (np.abs(x) < 0.1 * s)
            hoodie = rgb((0.48, 0.14, 0.12), n) * (1 - 0.2 * pocket)[:, None]
            lace = top & (front > 0.6) & (z > 1.3) & (z < 1.42) & (np.abs(np.abs(x) - 0.035) < 0.006)
            hoodie = np.where(lace[:, None], rgb((0.85, 0.85, 0.8), n), hoodie)
            pants = (pelvis & ~top) | legs
            side = np.abs(N[:, 0]) > 0.75
            stripe = pants & side & (np.abs(y) < 0.012 * s)
            trousers = np.where(stripe[:, None], rgb((0.85, 0.85, 0.85), n), rgb((0.14, 0.14, 0.16), n))
            cloth = top | pants | feet
            cc = np.where(top[:, None], hoodie, trousers)
            cc = np.where(feet[:, None], rgb((0.72, 0.72, 0.7), n), cc)
        elif dress == "suit":
            jacket = torso | arms | pelvis & (z > 0.88 + ragged) | (part == HEM)
            jacket &= ~((cls == "forearm") & (z < 0.97 + ragged))
            # The open front: the shirt in a V, a tie down its middle.
            v = (front > 0.3) & (np.abs(x) < (z - 1.05) * 0.22 * s) & torso
            tie = v & (np.abs(x) < 0.012 * s + (1.4 - z) * 0.03 * s) & (z < 1.47)
            shirt = v & ~tie
            cloth = jacket | legs | pelvis | feet
            cc = rgb((0.22, 0.22, 0.25), n) * weave
            cc = np.where(shirt[:, None], rgb((0.82, 0.80, 0.74), n), cc)
            cc = np.where(tie[:, None], rgb((0.55, 0.06, 0.08), n), cc)
            cc = np.where(feet[:, None], rgb((0.08, 0.07, 0.07), n), cc)
        elif dress == "overalls":
            suit = torso | arms | pelvis | legs
            suit &= ~((cls == "forearm") & (z < 1.0 + ragged))
            patch = suit & (front > 0.5) & (z > 1.28) & (z < 1.34) & (x > 0.03) & (x < 0.1 * s)
            pocket = suit & (front > 0.5) & (z > 1.12) & (z < 1.24) & (np.abs(x) < 0.06 * s)
            blue = rgb((0.20, 0.30, 0.55), n) * weave * (1 - 0.15 * pocket)[:, None]
            cc = np.where(patch[:, None], rgb((0.85, 0.85, 0.8), n), blue)
            cloth = suit | feet
            cc = np.where(feet[:, None], rgb((0.12, 0.10, 0.08), n), cc)
        cloth |= (part == HEM) | (part == HOOD)
        belt = part == BELT
        cc = np.where(belt[:, None], rgb((0.22, 0.15, 0.1), n), cc)
        cloth |= belt
        # Torn: holes in the cloth showing the skin, each with a dark frayed edge.
        tear = fbm(P, seed + 9, 8)
        hole = cloth & ~feet & ~belt & (tear > 0.72 - 0.03 * kind["wounds"])
        fray = cloth & ~hole & (tear > 0.69 - 0.03 * kind["wounds"])
        cc = cc * grime
        cc = np.where(fray[:, None], cc * 0.45, cc)
        c = np.where((cloth & ~hole)[:, None], cc, c)
        c = np.where(hole[:, None], c * 0.8, c)  # skin in the shadow of the cloth
        inside = hole & (part == HEM)
        c = np.where(inside[:, None], rgb((0.1, 0.08, 0.07), n), c)
        # The head: eye sockets, a rotted nose, a lipless mouth of teeth, hair or scalp.
        d = (P - np.array(hc)) / np.array(hr)
        face = ((part == BODY) & (cls == "head") & (d[:, 1] < -0.2)) | (part == JAW)
        ex, ez = np.abs(d[:, 0]) - 0.38, d[:, 2] - 0.12
        eye = (ex / 0.24) ** 2 + (ez / 0.17) ** 2
        socket = face & (part == BODY) & (eye < 1)
        c = np.where(((eye < 1.9) & face & (part == BODY))[:, None], c * (0.35 + 0.4 * smooth(1.0, 1.9, eye))[:, None], c)
        c = np.where(socket[:, None], mix(rgb((0.03, 0.01, 0.01), n), rgb((0.2, 0.05, 0.05), n), smooth(0.3, 1, eye)), c)
        glint = socket & ((((np.abs(d[:, 0]) - 0.36) / 0.08) ** 2 + ((d[:, 2] - 0.1) / 0.07) ** 2) < 1)
        c = np.where(glint[:, None], rgb((0.88, 0.84, 0.5), n), c)
        nose = face & (part == BODY) & (d[:, 2] < 0.0) & (d[:, 2] > -0.28) & (np.abs(d[:, 0]) < 0.05 + 0.3 * (-d[:, 2]) * 0.5)
        c = np.where(nose[:, None], rgb((0.08, 0.02, 0.02), n), c)
        mouth = face & (part == BODY) & (d[:, 2] < -0.36) & (d[:, 2] > -0.62) & (np.abs(d[:, 0]) < 0.55)
        gap = (np.abs((d[:, 0] * 9) % 1 - 0.5) > 0.38) | (common.noise3(P, seed + 10, 60) > 0.72)
        teeth_upper = mouth & (d[:, 2] > -0.5) & ~gap
        c = np.where(mouth[:, None], rgb((0.16, 0.02, 0.02), n), c)
        c = np.where(teeth_upper[:, None], rgb((0.78, 0.72, 0.52), n) * (0.8 + 0.3 * mottle)[:, None], c)
        jaw = part == JAW
        jtop = jaw & (N[:, 2] > 0.5)
        jfront = jaw & (front > 0.5)
        ltooth = jaw & (((jtop & (d[:, 1] < -0.75)) | (jfront & (P[:, 2] > hc[2] - 0.55 * hr[2]))) &
                        ~(np.abs((d[:, 0] * 9) % 1 - 0.5) > 0.38))
        c = np.where(jtop[:, None], rgb((0.22, 0.03, 0.03), n), c)
        c = np.where(ltooth[:, None], rgb((0.76, 0.7, 0.5), n), c)
        hair = kind["hair"]
        top = (part == BODY) & (cls == "head") & (d[:, 2] > 0.35 - 0.5 * np.clip(d[:, 1], 0, 1))
        strands = fbm(P * np.array([1, 1, 0.2]), seed + 11, 60, 2)
        if hair == "bald":
            scalp = (part == BODY) & (cls == "head") & (d[:, 2] > 0.45)
            c = np.where(scalp[:, None], c * (0.85 + 0.3 * fbm(P, seed + 12, 20))[:, None], c)
        else:
            cover = top.copy()
            if hair == "long":
                cover |= (part == BODY) & (cls == "head") & (d[:, 1] > -0.1) & (d[:, 2] > -0.9)
                cover |= (part == BODY) & (cls == "head") & (np.abs(d[:, 0]) > 0.8) & (d[:, 2] > -0.3)
            if hair == "patchy":
                cover &= fbm(P, seed + 13, 14) > 0.5
            hcol = rgb(kind["hair_colour"], n) * (0.6 + 0.8 * strands)[:, None]
            c = np.where(cover[:, None], hcol, c)
        ears = part == EARS
        c = np.where(ears[:, None], skin * 0.85, c)
        # Blood: stains on cloth and skin, down the chin and chest from the mouth, on the hands.
        bl = fbm(P, seed + 14, 6)
        drip = common.noise3(P * np.array([1, 1, 0.08]), seed + 15, 45)
        chin = (front > 0.2) & (np.abs(x) < 0.09 * s) & (z < hc[2] / s - 0.55 * hr[2] / s) & (z > 1.05)
        below = np.clip((hc[2] - 0.55 * hr[2] - P[:, 2]) / (0.45 * s), 0, 1)  # 0 at the chin, 1 at the belly
        stain = (bl > 0.75 - 0.06 * kind["blood"]) | (chin & (drip > 0.5 + 0.35 * below)) | ((cls == "hand") & (bl > 0.64))
        stain |= face & (d[:, 2] < -0.3) & (drip > 0.5)
        wet = smooth(0.0, 1.0, fbm(P, seed + 16, 20))
        blood = mix(rgb((0.34, 0.03, 0.03), n), rgb((0.18, 0.02, 0.02), n), wet)
        c = np.where((stain & ~glint & ~teeth_upper)[:, None], mix(c, blood, np.full(n, 0.85)), c)
        c = np.where((part == SPRAY)[:, None], rgb((0.5, 0.02, 0.02), n), c)
        return c

    return colour


# Rotations in the armature's axes: +X pitches a bone that points up forward (the
# figure faces -Y) and swings a bone that hangs down backward; +Y rolls it to the side.
def limb(deg, t, yaw=0, roll=0):
    """A hanging limb swung forward by `deg` at time t."""
    return (t, (-deg, roll, yaw), None)


def bend(deg, t, yaw=0, roll=0):
    """A bone that points up pitched forward by `deg` (a knee: the shin folds back)."""
    return (t, (deg, roll, yaw), None)


# Gaits: how each kind moves its legs, arms, spine and head while walking and running.
# stride and knee lift are the legs' (degrees); arms: forward reach and swing; lean: more
# hunch; roll and twist: the spine's side sway and turn; stiff: the leg that does not bend.
GAITS = {
    "shamble": dict(knee=0.6, arms=(78, 0.15), forearm=10, lean=4, roll=5, twist=5, head=(10, 8), stiff=None),
    "lurch": dict(knee=0.8, arms=(88, 0.35), forearm=5, lean=12, roll=3, twist=9, head=(14, -12), stiff=None),
    "sway": dict(knee=0.5, arms=(25, 0.5), forearm=25, lean=2, roll=11, twist=4, head=(6, 14), stiff=None),
    "run": dict(knee=1.0, arms=(25, 1.1), forearm=80, lean=0, roll=2, twist=8, head=(-8, 0), stiff=None),
    "limp": dict(knee=0.8, arms=(60, 0.3), forearm=20, lean=6, roll=9, twist=5, head=(8, 10), stiff="R"),
}


def clips(arm, kind):
    h = kind["hunch"]
    leg = 0.85 * kind["height"] / 1.8
    style = GAITS[kind["gait"]]

    def gait(length, stride, knee_lift):
        """Each leg: planted and sweeping back for the first half of its cycle, lifted and
        swinging forward for the second; the hips drop as the planted leg leans, so the
        planted foot stays on the ground. The kind's style sways the rest."""
        steps = 12
        keys = {"hips": [], "spine": [], "head": []}
        reach, swing = style["arms"]
        for side in ("L", "R"):
            keys["thigh." + side], keys["shin." + side], keys["upper_arm." + side] = [], [], []
            keys["forearm." + side] = []
        for i in range(steps + 1):
            t = length * i / steps
            ph = 2 * math.pi * i / steps
            lowest = 0.0
            for side, phase in (("L", 0.0), ("R", 0.5)):
                u = (i / steps + phase) % 1.0
                angle = stride * math.cos(2 * math.pi * u)  # forward at u = 0, back at 0.5
                lift = knee_lift * style["knee"] * (0.25 if style["stiff"] == side else 1)
                knee = 5 + (lift * math.sin(math.pi * (u - 0.5) / 0.5) if u > 0.5 else 0)
                keys["thigh." + side].append(limb(angle, t))
                keys["shin." + side].append(bend(knee, t))
                # Arms: the reach, swinging against the legs (a runner pumps them).
                sgn = 1 if side == "L" else -1
                keys["upper_arm." + side].append(limb(reach - swing * angle, t, yaw=sgn * 6))
                keys["forearm." + side].append(limb(style["forearm"] + (0.3 * swing * angle if swing > 1 else 0), t))
                if u <= 0.5:
                    lowest = max(lowest, leg * (1 - math.cos(math.radians(angle))))
            keys["hips"].append((t, (0, 0, 0), (0, 0, -lowest)))
            keys["spine"].append(bend(h + style["lean"], t, yaw=style["twist"] * math.cos(ph),
                                      roll=style["roll"] * math.sin(ph)))
            nod, tilt = style["head"]
            keys["head"].append(bend(-h * 0.6 + nod * 0.3, t, yaw=-style["twist"] * math.cos(ph),
                                     roll=tilt + 4 * math.sin(ph)))
        return keys

    common.key_clip(arm, "Walk", WALK, gait(WALK, 24, 40))
    common.key_clip(arm, "Run", RUN, gait(RUN, 40, 70))
    # The attack: it rears back, then lunges at the player with both arms out at its face,
    # hands closing on it, and pulls back (loops while the attack lasts).
    s = kind["height"] / 1.8
    attack = {
        "hips": [(0, (0, 0, 0), (0, 0, 0)), (0.25, (0, 0, 0), (0, 0.06 * s, 0)),
                 (0.45, (0, 0, 0), (0, -0.3 * s, -0.06 * s)), (0.62, (0, 0, 0), (0, -0.24 * s, -0.05 * s)),
                 (ATTACK, (0, 0, 0), (0, 0, 0))],
        "spine": [bend(h, 0), bend(h - 10, 0.25), bend(h + 26, 0.45), bend(h + 20, 0.62), bend(h, ATTACK)],
        "head": [bend(-h * 0.6, 0), bend(-20, 0.25), bend(-h - 10, 0.45), bend(-h - 5, 0.62), bend(-h * 0.6, ATTACK)],
        "thigh.L": [limb(0, 0), limb(-10, 0.25), limb(30, 0.45), limb(25, 0.62), limb(0, ATTACK)],
        "shin.L": [bend(5, 0), bend(15, 0.25), bend(30, 0.45), bend(25, 0.62), bend(5, ATTACK)],
        "thigh.R": [limb(0, 0), limb(5, 0.25), limb(-20, 0.45), limb(-15, 0.62), limb(0, ATTACK)],
    }
    for side, sgn in (("L", 1), ("R", -1)):
        attack["upper_arm." + side] = [limb(70, 0, sgn * 4), limb(125, 0.25, sgn * 12), limb(95, 0.45, -sgn * 8),
                                       limb(85, 0.62, -sgn * 22), limb(70, ATTACK, sgn * 4)]
        attack["forearm." + side] = [limb(15, 0), limb(35, 0.25), limb(0, 0.45), limb(35, 0.62), limb(15, ATTACK)]
        attack["hand." + side] = [limb(0, 0), limb(-25, 0.25), limb(-10, 0.45), limb(30, 0.62), limb(0, ATTACK)]
    common.key_clip(arm, "Attack", ATTACK, attack)
    # A hit: the shoulders and head jolt back, the arms fly up and out, a stagger step.
    hit = {"spine": [bend(h, 0), bend(h - 24, 0.08), bend(h - 8, 0.2), bend(h, HIT)],
           "head": [bend(0, 0), bend(-32, 0.08, 10), bend(-8, 0.22), bend(0, HIT)],
           "hips": [(0, (0, 0, 0), (0, 0, 0)), (0.1, (0, 0, 0), (0, 0.07 * s, -0.02)), (HIT, (0, 0, 0), (0, 0, 0))],
           "thigh.R": [limb(0, 0), limb(-18, 0.12), limb(0, HIT)],
           "shin.R": [bend(5, 0), bend(25, 0.12), bend(5, HIT)],
           "upper_arm.L": [limb(75, 0), limb(40, 0.1, 25), limb(75, HIT)],
           "upper_arm.R": [limb(75, 0), limb(50, 0.1, -30), limb(75, HIT)]}
    common.key_clip(arm, "Hit", HIT, hit)
    # The deaths turn the body about the hip joint and lay it on the ground: the hips
    # drop by their height less the body's half thickness. The root bone Blender made
    # starts away from the hips, so each key turns about the hip joint.
    hip = Vector(JOINTS["hips"]) * s
    head = arm.data.bones["hips"].head_local
    drop = hip.z - 0.12 - 0.02 * kind["girth"] - (0.05 if kind["dress"] in ("suit", "gown") else 0)  # a jacket, a gown

    def fall(t, rot, back, down):
        q = Euler(tuple(math.radians(a) for a in rot), 'XYZ').to_quaternion()
        loc = hip + Vector((0, back, -down)) - head - q @ (hip - head)
        return (t, rot, tuple(loc))

    # Backwards: the knees give, the body tips back and lies face up.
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
    # Forwards: it drops to its knees, then pitches onto its face, arms thrown ahead.
    front = {
        "hips": [fall(0, (0, 0, 0), 0, 0), fall(0.35, (12, 0, 0), -0.05, 0.35 * drop),
                 fall(0.6, (40, 0, -4), -0.2, 0.6 * drop), fall(0.95, (88, 0, -8), -0.35, drop - 0.01),
                 fall(DEATH_FRONT, (90, 0, -8), -0.35, drop + 0.008)],
        "spine": [bend(h, 0), bend(h + 15, 0.35), bend(10, 0.95), bend(0, DEATH_FRONT)],
        "thigh.L": [limb(0, 0), limb(60, 0.35), limb(30, 0.6), limb(-4, 0.95), limb(-6, DEATH_FRONT)],
        "thigh.R": [limb(0, 0), limb(50, 0.35), limb(20, 0.6), limb(-2, 0.95), limb(-4, DEATH_FRONT)],
        "shin.L": [bend(5, 0), bend(95, 0.35), bend(80, 0.6), bend(20, 0.95), bend(15, DEATH_FRONT)],
        "shin.R": [bend(5, 0), bend(85, 0.35), bend(60, 0.6), bend(8, 0.95), bend(6, DEATH_FRONT)],
        "upper_arm.L": [limb(75, 0), limb(40, 0.35), limb(120, 0.7), limb(165, DEATH_FRONT, 25)],
        "upper_arm.R": [limb(75, 0), limb(30, 0.35), limb(100, 0.7), limb(150, DEATH_FRONT, -15)],
        "forearm.L": [limb(10, 0), limb(20, 0.7), limb(5, DEATH_FRONT)],
        "forearm.R": [limb(10, 0), limb(30, 0.7), limb(10, DEATH_FRONT)],
        "head": [bend(0, 0), bend(20, 0.35), bend(-35, 0.95, 0, 0), bend(-40, DEATH_FRONT, 0, 0)],
    }
    common.key_clip(arm, "DeathFront", DEATH_FRONT, front)
    # A head shot: the head snaps back in a burst of blood, the body goes stiff and
    # topples backwards, twisting as it falls. The blood leaves the skull and shrinks away
    # before it goes back inside (it rides the joint "blood" in every clip).
    # (Offsets in the head's frame, which pitches back some 75 degrees with the neck: forward
    # and up there is up and a little behind.)
    blood_out = [(0, (0, 0, 0), (0, 0, 0), 1.0), (0.03, (0, 0, 0), (0, -0.1 * s, 0.07 * s), 2.5),
                 (0.17, (0, 0, 0), (0, -0.32 * s, 0.21 * s), 3.6), (0.3, (0, 0, 0), (0, -0.4 * s, 0.26 * s), 0.05),
                 (0.34, (0, 0, 0), (0, 0, 0), 0.05), (0.37, (0, 0, 0), (0, 0, 0), 1.0), (DEATH_HEAD, (0, 0, 0), (0, 0, 0), 1.0)]
    shot = {
        "blood": blood_out,
        "head": [bend(0, 0), bend(-60, 0.07, 8), bend(-50, 0.3, 12), bend(-30, DEATH_HEAD, 40)],
        "neck": [bend(0, 0), bend(-20, 0.07), bend(-10, DEATH_HEAD)],
        "spine": [bend(h, 0), bend(h - 18, 0.1), bend(-5, 0.5), bend(0, DEATH_HEAD)],
        "hips": [fall(0, (0, 0, 0), 0, 0), fall(0.15, (-8, 0, 0), 0.06, 0.05 * drop),
                 fall(0.55, (-45, 0, -12), 0.15, 0.45 * drop), fall(0.9, (-88, 0, -18), 0.32, drop - 0.02),
                 fall(DEATH_HEAD, (-90, 0, -18), 0.32, drop - 0.012)],
        "thigh.L": [limb(0, 0), limb(-5, 0.3), limb(8, 0.9), limb(6, DEATH_HEAD)],
        "thigh.R": [limb(0, 0), limb(10, 0.3), limb(16, 0.9), limb(14, DEATH_HEAD)],
        "shin.L": [bend(5, 0), bend(5, 0.9), bend(4, DEATH_HEAD)],
        "shin.R": [bend(5, 0), bend(25, 0.5), bend(12, DEATH_HEAD)],
        "upper_arm.L": [limb(75, 0), limb(30, 0.1, 40), limb(140, 0.9, 60), limb(150, DEATH_HEAD, 70)],
        "upper_arm.R": [limb(75, 0), limb(35, 0.1, -45), limb(130, 0.9, -55), limb(140, DEATH_HEAD, -65)],
    }
    common.key_clip(arm, "DeathHead", DEATH_HEAD, shot)


def build(name, out_dir):
    common.reset()
    kind = KINDS[name]
    body, arm = build_figure(kind)
    part_of, hc, hr = add_extras(body, arm, kind)
    add_blood_bone(arm, hc)
    unwrap(body, part_of)
    # White vertex colours: the painted texture carries every colour.
    common.paint(body, lambda p, n, i: (1.0, 1.0, 1.0))
    tex_dir = os.path.join(os.path.dirname(os.path.abspath(out_dir)), "textures")
    common.bake_texture(body, TEXTURE_SIZE, painter(kind, hc, hr), os.path.join(tex_dir, name + ".png"),
                        vertex_extras(body, part_of))
    # A faint glow keeps zombies readable in the dark streets at the distance fights start.
    body.data.materials.append(common.material("zombie", name, emissive=(0.12, 0.12, 0.12)))
    clips(arm, kind)
    common.export(os.path.join(out_dir, name + ".glb"), [body, arm])


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = args[0] if args else "assets/models"
    only = args[1:] or list(KINDS)
    for n in only:
        build(n, out)
