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
    """keys: {bone: [(time s, (rx, ry, rz) degrees, (x, y, z) offset or None)]}, rotations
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
    end = round(length_s * FPS)
    for bone, frames in keys.items():
        pb = arm.pose.bones[bone]
        rest = pb.bone.matrix_local.to_quaternion()
        for t, rot, loc in frames:
            f = round(t * FPS)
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
            for prop, n in (("rotation_quaternion", 4), ("location", 3)):
                if bone_has_keys(action, pb.name, prop, f):
                    continue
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
    out = [first] + [0.0] * (n - 1)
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
