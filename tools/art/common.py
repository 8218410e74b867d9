# Helpers shared by the model scripts (run inside Blender: blender -b --python ...).
# Conventions: Blender's -Y is the model's front (it becomes +Z in the game), Z is up,
# metres. Every model is one mesh with one material whose colours are vertex colours
# (one draw call per object); the material names its detail texture in the custom
# property "texture" (exported as glTF extras), read by the game from assets/textures/.
import math
import os

import bmesh
import bpy
from mathutils import Euler, Matrix, Vector

FPS = 30


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.context.scene.render.fps = FPS


def material(name, texture, roughness=0.8, metallic=0.0, emissive=None):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nodes = mat.node_tree.nodes
    bsdf = nodes.get("Principled BSDF")
    col = nodes.new("ShaderNodeVertexColor")
    col.layer_name = "Col"
    mat.node_tree.links.new(col.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    if emissive:
        bsdf.inputs["Emission"].default_value = (*emissive, 1)
    if texture:
        mat["texture"] = "textures/" + texture + ".png"
    return mat


def paint(obj, colour_of):
    """Vertex colours: colour_of(world position, normal, vertex index) -> (r, g, b), as seen
    (sRGB); the exporter writes them linear, as glTF wants, and the game lights them so."""
    mesh = obj.data
    attr = mesh.color_attributes.new("Col", 'BYTE_COLOR', 'POINT')
    mw = obj.matrix_world
    for v in mesh.vertices:
        r, g, b = colour_of(mw @ v.co, v.normal, v.index)
        attr.data[v.index].color_srgb = (r, g, b, 1.0)
    mesh.color_attributes.active_color = attr


def box(bm, center, size, rot=None):
    m = Matrix.Translation(Vector(center))
    if rot:
        m = m @ rot
    res = bmesh.ops.create_cube(bm, size=1.0, matrix=m @ Matrix.Diagonal((*size, 1)))
    return res["verts"]


def cylinder(bm, center, radius, depth, axis='Y', segments=12):
    rot = {'X': Matrix.Rotation(math.radians(90), 4, 'Y'),
           'Y': Matrix.Rotation(math.radians(90), 4, 'X'),
           'Z': Matrix.Identity(4)}[axis]
    res = bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=radius, radius2=radius,
                                depth=depth, matrix=Matrix.Translation(Vector(center)) @ rot)
    return res["verts"]


def mesh_object(name, bm, mat):
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    mesh.materials.append(mat)
    return obj


def armature(name, bones):
    """bones: list of (name, head, tail, parent name or None)."""
    data = bpy.data.armatures.new(name)
    arm = bpy.data.objects.new(name, data)
    bpy.context.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode='EDIT')
    for bname, head, tail, parent in bones:
        b = data.edit_bones.new(bname)
        b.head, b.tail = Vector(head), Vector(tail)
        if parent:
            b.parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode='OBJECT')
    return arm


def bind_rigid(obj, arm, groups):
    """groups: {bone name: [vertex indices]} weighted 1 to that bone."""
    for bname, verts in groups.items():
        vg = obj.vertex_groups.new(name=bname)
        vg.add(verts, 1.0, 'REPLACE')
    mod = obj.modifiers.new("Armature", 'ARMATURE')
    mod.object = arm
    obj.parent = arm


def key_clip(arm, name, length_s, keys):
    """keys: {bone: [(time s, (rx, ry, rz) degrees, (x, y, z) offset or None[, scale])]}, rotations
    (applied X, then Y, then Z) and offsets in the armature's axes at rest, relative to
    the bone's rest pose. Each clip becomes one NLA track of its name, so the exporter
    writes one animation per clip."""
    action = bpy.data.actions.new(name)
    arm.animation_data_create()
    arm.animation_data.action = action
    for pb in arm.pose.bones:
        pb.rotation_mode = 'QUATERNION'
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.location = (0, 0, 0)
        pb.scale = (1, 1, 1)
    end = round(length_s * FPS)
    for bone, frames in keys.items():
        pb = arm.pose.bones[bone]
        rest = pb.bone.matrix_local.to_quaternion()
        for key in frames:
            t, rot, loc = key[:3]
            f = round(t * FPS)
            if len(key) > 3:
                pb.scale = (key[3],) * 3
                pb.keyframe_insert("scale", frame=f)
            q = Euler(tuple(math.radians(a) for a in rot), 'XYZ').to_quaternion()
            pb.rotation_quaternion = rest.inverted() @ q @ rest
            pb.keyframe_insert("rotation_quaternion", frame=f)
            if loc is not None:
                pb.location = rest.inverted() @ Vector(loc)
                pb.keyframe_insert("location", frame=f)
    # Every bone keyed at both ends, so each clip covers 0..length exactly and poses
    # every bone (no clip inherits another's pose).
    for pb in arm.pose.bones:
        for f in (0, end):
            for prop, n in (("rotation_quaternion", 4), ("location", 3), ("scale", 3)):
                if bone_has_keys(action, pb.name, prop, f):
                    continue
                if prop == "scale" and not any(fc.data_path == 'pose.bones["%s"].scale' % pb.name
                                               for fc in action.fcurves):
                    continue  # scale keyed only where a clip scales
                setattr(pb, prop, evaluated(action, pb.name, prop, f, n, 1.0 if n == 4 else 0.0))
                pb.keyframe_insert(prop, frame=f)
    action.frame_range = (0, end)
    action.use_frame_range = True
    track = arm.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 0, action)
    arm.animation_data.action = None


def bone_has_keys(action, bone, prop, frame):
    path = 'pose.bones["%s"].%s' % (bone, prop)
    for fc in action.fcurves:
        if fc.data_path == path and any(abs(k.co[0] - frame) < 0.01 for k in fc.keyframe_points):
            return True
    return False


def evaluated(action, bone, prop, frame, n, first):
    path = 'pose.bones["%s"].%s' % (bone, prop)
    out = [1.0] * 3 if prop == "scale" else [first] + [0.0] * (n - 1)
    for fc in action.fcurves:
        if fc.data_path == path:
            out[fc.array_index] = fc.evaluate(frame)
    return out


def strip_png_text(path):
    """Drops a PNG's text chunks (Blender stamps the date and the render time in them), so
    a rerun writes the same file."""
    import struct
    data = open(path, 'rb').read()
    out, pos = [data[:8]], 8
    while pos < len(data):
        n = struct.unpack('>I', data[pos:pos + 4])[0]
        if data[pos + 4:pos + 8] not in (b'tEXt', b'zTXt', b'iTXt', b'tIME'):
            out.append(data[pos:pos + 12 + n])
        pos += 12 + n
    open(path, 'wb').write(b''.join(out))


def export(path, objects):
    bpy.ops.object.select_all(action='DESELECT')
    for o in objects:
        o.select_set(True)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format='GLB', use_selection=True, export_extras=True,
                              export_colors=True, export_skins=True, export_animations=True,
                              export_nla_strips=True, export_apply=False, export_yup=True,
                              export_materials='EXPORT', export_image_format='AUTO')
    print("model", path, os.path.getsize(path), "bytes")


# ---------------------------------------------------------------- painted textures
# A model's colour texture is painted in 3D: every texel of its UV layout is traced back to
# the point of the model's surface it covers (rest pose), and a colour function of that
# point and its normal paints it. Runs inside Blender, whose Python has numpy.

def noise3(p, seed, scale):
    """Smooth value noise in 0..1 at points p (N x 3), `scale` cells per metre."""
    import numpy as np
    q = p * scale
    i = np.floor(q).astype(np.int64)
    f = q - i
    f = f * f * (3 - 2 * f)

    def h(ix, iy, iz):
        n = (ix * 73856093) ^ (iy * 19349663) ^ (iz * 83492791) ^ (seed * 2654435761)
        n = (n ^ (n >> 13)) * 1274126177
        n = n ^ (n >> 16)
        return (n & 0xFFFF).astype(np.float64) / 65535.0

    x, y, z = i[:, 0], i[:, 1], i[:, 2]
    fx, fy, fz = f[:, 0], f[:, 1], f[:, 2]
    out = 0.0
    for dx in (0, 1):
        wx = fx if dx else 1 - fx
        for dy in (0, 1):
            wy = fy if dy else 1 - fy
            for dz in (0, 1):
                wz = fz if dz else 1 - fz
                out = out + wx * wy * wz * h(x + dx, y + dy, z + dz)
    return out


def fbm(p, seed, scale, octaves=4):
    total, weight, w = 0.0, 0.0, 1.0
    for o in range(octaves):
        total = total + w * noise3(p, seed + o * 17, scale * (2 ** o))
        weight += w
        w *= 0.5
    return total / weight


def write_png(path, rgb):
    """rgb: H x W x 3 uint8 array, top row first."""
    import struct
    import zlib
    h, w = rgb.shape[:2]
    raw = b"".join(b"\x00" + rgb[y].tobytes() for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
    print("texture", path, len(png), "bytes")


def bake_texture(obj, size, colour_of, path, extra=None):
    """Paints obj's colour texture (its active UV layer) into `path`: colour_of(P, N, X)
    gets the rest-pose points and normals (N x 3, Blender's axes) of the texels and
    `extra` (N x k: per-vertex values given as {vertex index: tuple}, interpolated) and
    returns sRGB colours N x 3 in 0..1. Texels no triangle covers take their neighbours'
    colours, so filtering never bleeds the background in."""
    import numpy as np
    mesh = obj.data
    mesh.calc_loop_triangles()
    uvl = mesh.uv_layers.active.data
    mw = obj.matrix_world
    nmat = mw.to_3x3().inverted().transposed()
    co = np.array([tuple(mw @ v.co) for v in mesh.vertices])
    nr = np.array([tuple((nmat @ v.normal).normalized()) for v in mesh.vertices])
    k = len(next(iter(extra.values()))) if extra else 0
    ex = np.zeros((len(mesh.vertices), max(k, 1)))
    if extra:
        for i, vals in extra.items():
            ex[i, :k] = vals
    pos = np.zeros((size, size, 3))
    nor = np.zeros((size, size, 3))
    exs = np.zeros((size, size, ex.shape[1]))
    filled = np.zeros((size, size), bool)
    for tri in mesh.loop_triangles:
        uv = np.array([tuple(uvl[li].uv) for li in tri.loops]) * size
        vi = list(tri.vertices)
        lo = np.floor(uv.min(axis=0)).astype(int)
        hi = np.ceil(uv.max(axis=0)).astype(int)
        lo = np.clip(lo, 0, size - 1)
        hi = np.clip(hi, 0, size)
        if (hi <= lo).any():
            continue
        xs, ys = np.meshgrid(np.arange(lo[0], hi[0]) + 0.5, np.arange(lo[1], hi[1]) + 0.5)
        (x0, y0), (x1, y1), (x2, y2) = uv
        det = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2)
        if abs(det) < 1e-12:
            continue
        a = ((y1 - y2) * (xs - x2) + (x2 - x1) * (ys - y2)) / det
        b = ((y2 - y0) * (xs - x2) + (x0 - x2) * (ys - y2)) / det
        c = 1 - a - b
        inside = (a >= -0.02) & (b >= -0.02) & (c >= -0.02)
        if not inside.any():
            continue
        w = np.stack([a[inside], b[inside], c[inside]], axis=1)
        w = np.clip(w, 0, None)
        w /= w.sum(axis=1, keepdims=True)
        px = (xs[inside] - 0.5).astype(int)
        py = (ys[inside] - 0.5).astype(int)
        pos[py, px] = w @ co[vi]
        nor[py, px] = w @ nr[vi]
        exs[py, px] = w @ ex[vi]
        filled[py, px] = True
    flat = filled.reshape(-1)
    n = nor.reshape(-1, 3)[flat]
    n /= np.maximum(np.linalg.norm(n, axis=1, keepdims=True), 1e-9)
    img = np.zeros((size * size, 3))
    img[flat] = np.clip(colour_of(pos.reshape(-1, 3)[flat], n, exs.reshape(-1, ex.shape[1])[flat]), 0, 1)
    img = img.reshape(size, size, 3)
    # Grow the painted islands into the gaps between them.
    for _ in range(6):
        if filled.all():
            break
        acc = np.zeros_like(img)
        cnt = np.zeros((size, size))
        for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            sh_f = np.roll(np.roll(filled, dy, 0), dx, 1)
            sh_i = np.roll(np.roll(img, dy, 0), dx, 1)
            acc += sh_i * sh_f[..., None]
            cnt += sh_f
        grow = (~filled) & (cnt > 0)
        img[grow] = acc[grow] / cnt[grow][:, None]
        filled = filled | grow
    mean = img[filled].mean(axis=0) if filled.any() else np.array([0.5, 0.5, 0.5])
    img[~filled] = mean
    # UV v runs up, PNG rows run down.
    write_png(path, (np.flipud(img) * 255 + 0.5).astype(np.uint8))
