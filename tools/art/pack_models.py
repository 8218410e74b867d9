#!/usr/bin/env python3
"""Packs the glTF binaries Blender exports into the smaller form the game ships.

    tools/art/pack_models.py FILE.glb|DIR...          packs each file (a folder: its .glb files) in place
    tools/art/pack_models.py --check FILE.glb|DIR...  exits 1 when a file is not packed as it would be

What packing does (the game's reader, platform/model/ModelFile.cpp, reads all of it):
- Animation channels keep only the keys they need: a channel holding one value keeps one
  key, and a key that the interpolation of its neighbours reproduces within a tolerance goes.
  Each clip keeps a key at its last time, so its length stays.
- Rotation keys become normalized 16-bit integers (core glTF).
- Texture coordinates within 0..1 become normalized 16-bit integers and skin weights
  normalized 8-bit integers summing to exactly 255 (core glTF); normals become normalized
  8-bit integers (KHR_mesh_quantization, then listed as required). Positions stay floats:
  the game builds colliders from them as they are.
- All animation data shares one buffer view, key times shared by the channels keyed alike.
- Numbers in the JSON are written as the shortest text that reads back to the same float.

Before it writes, it samples every clip at 120 frames a second and compares the joints'
positions and rotations in the model's space with the clip as exported: a pose off by more
than MAX_POSITION_ERROR or MAX_ROTATION_ERROR_DEG is refused. A packed file carries
asset.extras.packed; packing it again keeps its keys and gives the same bytes (what --check
compares). Python 3 without third-party modules; the same input gives the same bytes.
"""
import json
import math
import os
import struct
import sys

PACKED = "pack_models 1"
MAX_POSITION_ERROR = 0.001  # metres, any joint, any time of any clip
MAX_ROTATION_ERROR_DEG = 0.1
# Per-channel tolerances for dropping a key (errors along a chain of joints add up).
TRANSLATION_TOLERANCE = 0.00005  # metres
SCALE_TOLERANCE = 0.00005
ROTATION_TOLERANCE = math.radians(0.004)
CHECK_RATE = 120.0

FLOAT, BYTE, UBYTE, SHORT, USHORT, UINT = 5126, 5120, 5121, 5122, 5123, 5125
FORMAT = {FLOAT: "f", BYTE: "b", UBYTE: "B", SHORT: "h", USHORT: "H", UINT: "I"}
SIZE = {FLOAT: 4, BYTE: 1, UBYTE: 1, SHORT: 2, USHORT: 2, UINT: 4}
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


class Refused(Exception):
    pass


# ---------------------------------------------------------------- reading

def read_glb(data):
    if len(data) < 20 or data[:4] != b"glTF":
        raise Refused("not a glTF binary")
    json_len, json_kind = struct.unpack_from("<II", data, 12)
    if json_kind != 0x4E4F534A:
        raise Refused("the first chunk is not JSON")
    gltf = json.loads(data[20:20 + json_len])
    binary = b""
    at = 20 + json_len
    if at + 8 <= len(data):
        bin_len, bin_kind = struct.unpack_from("<II", data, at)
        if bin_kind == 0x004E4942:
            binary = data[at + 8:at + 8 + bin_len]
    return gltf, binary


class Accessor:
    """An accessor's elements as stored (`raw`, tuples) and as floats (`values`)."""

    def __init__(self, gltf, binary, index):
        a = gltf["accessors"][index]
        if "sparse" in a or "bufferView" not in a:
            raise Refused("accessor %d: sparse or without a buffer view" % index)
        view = gltf["bufferViews"][a["bufferView"]]
        self.type = a["type"]
        self.component = a["componentType"]
        self.normalized = a.get("normalized", False)
        n = COMPONENTS[self.type]
        size = SIZE[self.component]
        stride = view.get("byteStride", n * size)
        start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
        fmt = "<%d%s" % (n, FORMAT[self.component])
        self.raw = [struct.unpack_from(fmt, binary, start + i * stride) for i in range(a["count"])]
        self.values = [tuple(dequantize(c, self.component, self.normalized) for c in e) for e in self.raw]


def dequantize(c, component, normalized):
    if component == FLOAT or not normalized:
        return float(c)
    top = {BYTE: 127.0, UBYTE: 255.0, SHORT: 32767.0, USHORT: 65535.0}[component]
    return max(c / top, -1.0)


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


# ---------------------------------------------------------------- quaternions and poses

def q_normalize(q):
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q) if n > 0 else (0.0, 0.0, 0.0, 1.0)


def q_mul(a, b):  # (x, y, z, w)
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def q_rotate(q, v):
    x, y, z, w = q
    p = q_mul(q_mul(q, (v[0], v[1], v[2], 0.0)), (-x, -y, -z, w))
    return p[:3]


def q_angle(a, b):
    d = abs(sum(x * y for x, y in zip(q_normalize(a), q_normalize(b))))
    return 2 * math.acos(min(1.0, d))


def slerp(a, b, u):
    """As the game samples: the shorter way round, linear when the keys nearly agree."""
    d = sum(x * y for x, y in zip(a, b))
    if d < 0:
        b, d = tuple(-c for c in b), -d
    if d > 1 - 1e-6:
        return q_normalize(tuple(x + (y - x) * u for x, y in zip(a, b)))
    theta = math.acos(d)
    s = math.sin(theta)
    wa, wb = math.sin((1 - u) * theta) / s, math.sin(u * theta) / s
    return q_normalize(tuple(wa * x + wb * y for x, y in zip(a, b)))


def interpolate(path, a, b, u):
    if path == "rotation":
        return slerp(a, b, u)
    return tuple(x + (y - x) * u for x, y in zip(a, b))


def distance(path, a, b):
    if path == "rotation":
        return q_angle(a, b)
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))


def tolerance(path):
    return {"translation": TRANSLATION_TOLERANCE, "scale": SCALE_TOLERANCE, "rotation": ROTATION_TOLERANCE}[path]


def sample(times, values, path, step, t):
    if t <= times[0]:
        return values[0]
    if t >= times[-1]:
        return values[-1]
    lo, hi = 0, len(times) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if times[mid] <= t:
            lo = mid
        else:
            hi = mid
    if step:
        return values[lo]
    span = times[hi] - times[lo]
    return interpolate(path, values[lo], values[hi], (t - times[lo]) / span if span > 0 else 0.0)


# ---------------------------------------------------------------- key reduction

def reduce_keys(times, values, path, step):
    """The indices of the keys to keep (the first and the last of a changing channel)."""
    n = len(times)
    tol = tolerance(path)
    if all(distance(path, v, values[0]) <= tol for v in values):
        return [0]
    if step:
        return [i for i in range(n) if i == 0 or i == n - 1 or values[i] != values[i - 1]]
    keep = [0]
    a = 0
    while a < n - 1:
        b = a + 1
        while b + 1 < n:
            c = b + 1
            ok = True
            for k in range(a + 1, c):
                u = (times[k] - times[a]) / (times[c] - times[a])
                if distance(path, interpolate(path, values[a], values[c], u), values[k]) > tol:
                    ok = False
                    break
            if not ok:
                break
            b = c
        keep.append(b)
        a = b
    return keep


# ---------------------------------------------------------------- quantisation

def quantize(x, top):
    return int(max(-top, min(top, round(x * top))))


def rotation_keys(acc):
    if acc.component == SHORT and acc.normalized:
        return acc.raw
    out = []
    for q in acc.values:
        q = q_normalize(q)
        out.append(tuple(quantize(c, 32767) for c in q))
    return out


def normal_values(acc):
    if acc.component == BYTE and acc.normalized:
        return acc.raw
    return [tuple(quantize(c, 127) for c in q_normalize_vec(v)) for v in acc.values]


def q_normalize_vec(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v) if n > 0 else v


def weight_values(acc):
    if acc.component == UBYTE and acc.normalized:
        return acc.raw
    out = []
    for w in acc.values:
        total = sum(w)
        w = [c / total for c in w] if total > 0 else [1.0, 0.0, 0.0, 0.0]
        q = [int(round(c * 255)) for c in w]
        # The rounding error goes to the largest weight, so the four sum to exactly 255.
        big = max(range(4), key=lambda i: (q[i], -i))
        q[big] += 255 - sum(q)
        out.append(tuple(q))
    return out


def uv_values(acc):
    if acc.component == USHORT and acc.normalized:
        return acc.raw
    if any(c < 0 or c > 1 for e in acc.values for c in e):
        return None
    return [tuple(int(round(c * 65535)) for c in e) for e in acc.values]


# ---------------------------------------------------------------- writing

def short_float(x):
    """The shortest decimal text that reads back to the float32 nearest x."""
    x = f32(x)
    if x == int(x) and abs(x) < 1e15:
        return str(int(x))
    for digits in range(1, 10):
        text = "%.*g" % (digits, x)
        if f32(float(text)) == x:
            return text
    return repr(x)


def dump(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return short_float(value)
    if isinstance(value, (int, str)) or value is None:
        return json.dumps(value)
    if isinstance(value, list):
        return "[" + ",".join(dump(v) for v in value) + "]"
    return "{" + ",".join(json.dumps(k) + ":" + dump(v) for k, v in value.items()) + "}"


class Writer:
    def __init__(self):
        self.binary = bytearray()
        self.views = []
        self.accessors = []

    def align(self, n=4):
        while len(self.binary) % n:
            self.binary.append(0)

    def view(self, payload, target=None, stride=None):
        self.align()
        v = {"buffer": 0, "byteLength": len(payload), "byteOffset": len(self.binary)}
        if stride:
            v["byteStride"] = stride
        if target:
            v["target"] = target
        self.binary += payload
        self.views.append(v)
        return len(self.views) - 1

    def accessor(self, view, offset, component, kind, elements, normalized=False, bounds=False):
        a = {"bufferView": view}
        if offset:
            a["byteOffset"] = offset
        a["componentType"] = component
        if normalized:
            a["normalized"] = True
        a["count"] = len(elements)
        if bounds:
            n = COMPONENTS[kind]
            cast = f32 if component == FLOAT else int
            a["max"] = [cast(max(e[c] for e in elements)) for c in range(n)]
            a["min"] = [cast(min(e[c] for e in elements)) for c in range(n)]
        a["type"] = kind
        self.accessors.append(a)
        return len(self.accessors) - 1


def pack_elements(elements, component, kind, stride=None):
    n = COMPONENTS[kind]
    fmt = "<%d%s" % (n, FORMAT[component])
    size = struct.calcsize(fmt)
    pad = b"\0" * ((stride or size) - size)
    return b"".join(struct.pack(fmt, *e) + pad for e in elements)


def vertex_attribute(w, elements, component, kind, normalized=False, bounds=False):
    size = SIZE[component] * COMPONENTS[kind]
    stride = (size + 3) // 4 * 4  # every vertex on a 4-byte boundary
    payload = pack_elements(elements, component, kind, stride)
    view = w.view(payload, ARRAY_BUFFER, stride if stride != size else None)
    return w.accessor(view, 0, component, kind, elements, normalized, bounds)


# ---------------------------------------------------------------- checking the poses

def node_parents(gltf):
    parent = [-1] * len(gltf["nodes"])
    for i, n in enumerate(gltf["nodes"]):
        for c in n.get("children", []):
            parent[c] = i
    order = [i for i in range(len(parent)) if parent[i] < 0]
    k = 0
    while k < len(order):
        order += gltf["nodes"][order[k]].get("children", [])
        k += 1
    return parent, order


def rest_pose(gltf):
    pose = []
    for n in gltf["nodes"]:
        if "matrix" in n:
            raise Refused("node '%s' has a matrix; animated models keep translation, rotation, scale" % n.get("name"))
        pose.append({"translation": tuple(n.get("translation", (0, 0, 0))),
                     "rotation": tuple(n.get("rotation", (0, 0, 0, 1))),
                     "scale": tuple(n.get("scale", (1, 1, 1)))})
    return pose


def rest_value(node, path):
    return tuple(node.get(path, {"translation": (0, 0, 0), "rotation": (0, 0, 0, 1), "scale": (1, 1, 1)}[path]))


def world_pose(parents, order, local):
    """Each node's place and rotation in the model's space (scales taken along)."""
    place, turn, scale = [None] * len(local), [None] * len(local), [None] * len(local)
    for i in order:
        t, r, s = local[i]["translation"], q_normalize(local[i]["rotation"]), local[i]["scale"]
        p = parents[i]
        if p < 0:
            place[i], turn[i], scale[i] = t, r, s
        else:
            scaled = tuple(a * b for a, b in zip(t, scale[p]))
            moved = q_rotate(turn[p], scaled)
            place[i] = tuple(a + b for a, b in zip(place[p], moved))
            turn[i] = q_mul(turn[p], r)
            scale[i] = tuple(a * b for a, b in zip(scale[p], s))
    return place, turn


def pose_errors(gltf, before, after):
    """The largest joint position (m) and rotation (degrees) difference over every clip:
    `before` and `after` are per clip lists of (node, path, step, times, values)."""
    parents, order = node_parents(gltf)
    rest = rest_pose(gltf)
    worst_place, worst_turn = 0.0, 0.0
    for a, b in zip(before, after):
        end = max(ch[3][-1] for ch in a)
        times = sorted(set([i / CHECK_RATE for i in range(int(end * CHECK_RATE) + 1)] +
                           [t for ch in a for t in ch[3]] + [end]))
        for t in times:
            poses = []
            for channels in (a, b):
                local = [dict(n) for n in rest]
                for node, path, step, ts, vs in channels:
                    local[node][path] = sample(ts, vs, path, step, t)
                poses.append(world_pose(parents, order, local))
            (p0, r0), (p1, r1) = poses
            for i in range(len(rest)):
                worst_place = max(worst_place, math.dist(p0[i], p1[i]))
                worst_turn = max(worst_turn, math.degrees(q_angle(r0[i], r1[i])))
    return worst_place, worst_turn


# ---------------------------------------------------------------- packing

def pack(data, name="model"):
    """The packed bytes of a .glb and the pose errors (metres, degrees) packing made."""
    gltf, binary = read_glb(data)
    if gltf.get("buffers") and len(gltf["buffers"]) != 1:
        raise Refused("%s: one buffer expected" % name)
    if gltf.get("images"):
        raise Refused("%s: images inside models are not used by the game" % name)
    packed_before = gltf.get("asset", {}).get("extras", {}).get("packed") == PACKED
    accessors = {}

    def acc(i):
        if i not in accessors:
            accessors[i] = Accessor(gltf, binary, i)
        return accessors[i]

    w = Writer()
    quantized_normals = False
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            attributes = {}
            for key, index in prim["attributes"].items():
                a = acc(index)
                if key == "NORMAL":
                    attributes[key] = vertex_attribute(w, normal_values(a), BYTE, "VEC3", normalized=True)
                    quantized_normals = True
                elif key == "WEIGHTS_0":
                    attributes[key] = vertex_attribute(w, weight_values(a), UBYTE, "VEC4", normalized=True)
                elif key.startswith("TEXCOORD_") and uv_values(a) is not None:
                    attributes[key] = vertex_attribute(w, uv_values(a), USHORT, a.type, normalized=True)
                else:
                    attributes[key] = vertex_attribute(w, a.raw, a.component, a.type, a.normalized,
                                                       bounds=key == "POSITION")
            prim["attributes"] = attributes
            if "indices" in prim:
                a = acc(prim["indices"])
                view = w.view(pack_elements(a.raw, a.component, "SCALAR"), ELEMENT_ARRAY_BUFFER)
                prim["indices"] = w.accessor(view, 0, a.component, "SCALAR", a.raw)
            if "targets" in prim:
                raise Refused("%s: morph targets are not packed" % name)
    for skin in gltf.get("skins", []):
        if "inverseBindMatrices" in skin:
            a = acc(skin["inverseBindMatrices"])
            view = w.view(pack_elements(a.raw, a.component, "MAT4"))
            skin["inverseBindMatrices"] = w.accessor(view, 0, a.component, "MAT4", a.raw)

    # Animations: every key time and value in one view.
    before, after = [], []
    anim = bytearray()
    anim_accessors = []  # (offset, component, kind, elements, normalized, bounds)
    shared_times = {}

    def add(component, kind, elements, normalized=False, bounds=False):
        while len(anim) % 4:
            anim.append(0)
        offset = len(anim)
        anim.extend(pack_elements(elements, component, kind))
        anim_accessors.append((offset, component, kind, elements, normalized, bounds))
        return len(anim_accessors) - 1

    for clip in gltf.get("animations", []):
        channels = []
        for ch in clip["channels"]:
            path = ch["target"]["path"]
            if path not in ("translation", "rotation", "scale"):
                raise Refused("%s: clip '%s' animates %s" % (name, clip.get("name"), path))
            s = clip["samplers"][ch["sampler"]]
            interpolation = s.get("interpolation", "LINEAR")
            if interpolation not in ("LINEAR", "STEP"):
                raise Refused("%s: clip '%s' interpolates %s" % (name, clip.get("name"), interpolation))
            times = [e[0] for e in acc(s["input"]).values]
            out = acc(s["output"])
            values = out.values if path != "rotation" else [q_normalize(v) for v in out.values]
            channels.append((ch, path, interpolation, times, values, out))
        end = max(c[3][-1] for c in channels)
        kept = []
        for ch, path, interpolation, times, values, out in channels:
            keep = list(range(len(times))) if packed_before else \
                reduce_keys(times, values, path, interpolation == "STEP")
            kept.append(keep)
        # The clip's length is its last key's time: one channel keeps a key there.
        if not any(c[3][k[-1]] == end for c, k in zip(channels, kept)):
            for c, k in zip(channels, kept):
                if c[3][-1] == end:
                    k.append(len(c[3]) - 1)
                    break
        # A channel holding its joint's rest value throughout goes: clips are sampled
        # over the rest pose.
        for i, ((ch, path, interpolation, times, values, out), keep) in enumerate(zip(channels, kept)):
            node = gltf["nodes"][ch["target"]["node"]]
            if len(keep) == 1 and distance(path, values[0], rest_value(node, path)) <= tolerance(path):
                kept[i] = None
        samplers, kept_channels = [], []
        clip_before, clip_after = [], []
        for (ch, path, interpolation, times, values, out), keep in zip(channels, kept):
            node = ch["target"]["node"]
            step = interpolation == "STEP"
            clip_before.append((node, path, step, times, values))
            if keep is None:
                continue
            key_times = tuple(f32(times[i]) for i in keep)
            if key_times not in shared_times:
                shared_times[key_times] = add(FLOAT, "SCALAR", [(t,) for t in key_times], bounds=True)
            if path == "rotation":
                q = rotation_keys(out)
                elements = [q[i] for i in keep]
                output = add(SHORT, "VEC4", elements, normalized=True)
                packed_values = [q_normalize(tuple(dequantize(c, SHORT, True) for c in e)) for e in elements]
            else:
                elements = [tuple(f32(c) for c in values[i]) for i in keep]
                output = add(FLOAT, out.type, elements)
                packed_values = elements
            sampler = {"input": shared_times[key_times], "output": output}
            if interpolation != "LINEAR":
                sampler["interpolation"] = interpolation
            samplers.append(sampler)
            ch["sampler"] = len(samplers) - 1
            kept_channels.append(ch)
            clip_after.append((node, path, step, list(key_times), packed_values))
        clip["samplers"] = samplers
        clip["channels"] = kept_channels
        before.append(clip_before)
        after.append(clip_after)
    errors = pose_errors(gltf, before, after) if before else (0.0, 0.0)
    if errors[0] > MAX_POSITION_ERROR or errors[1] > MAX_ROTATION_ERROR_DEG:
        raise Refused("%s: packing moves a joint by %.3g m or %.3g degrees" % (name, errors[0], errors[1]))
    if anim_accessors:
        view = w.view(bytes(anim))
        base = len(w.accessors)
        for offset, component, kind, elements, normalized, bounds in anim_accessors:
            w.accessor(view, offset, component, kind, elements, normalized, bounds)
        for clip in gltf["animations"]:
            for s in clip["samplers"]:
                s["input"] += base
                s["output"] += base
    w.align()

    gltf["accessors"] = w.accessors
    gltf["bufferViews"] = w.views
    gltf["buffers"] = [{"byteLength": len(w.binary)}]
    gltf.setdefault("asset", {}).setdefault("extras", {})["packed"] = PACKED
    used = [e for e in gltf.get("extensionsUsed", []) if e != "KHR_mesh_quantization"]
    required = [e for e in gltf.get("extensionsRequired", []) if e != "KHR_mesh_quantization"]
    for key, names in (("extensionsUsed", used), ("extensionsRequired", required)):
        gltf.pop(key, None)
        if quantized_normals:
            names = names + ["KHR_mesh_quantization"]
        if names:
            gltf[key] = names
    text = dump(gltf).encode()
    text += b" " * (-len(text) % 4)
    out = struct.pack("<4sII", b"glTF", 2, 12 + 8 + len(text) + 8 + len(w.binary))
    out += struct.pack("<II", len(text), 0x4E4F534A) + text
    out += struct.pack("<II", len(w.binary), 0x004E4942) + bytes(w.binary)
    return out, errors


def main(argv):
    check = "--check" in argv
    files = []
    for a in argv:
        if a == "--check":
            continue
        if os.path.isdir(a):
            files += sorted(os.path.join(a, f) for f in os.listdir(a) if f.endswith(".glb"))
        else:
            files.append(a)
    if not files:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    stale = []
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        try:
            packed, (place, turn) = pack(data, path)
        except (Refused, KeyError, IndexError, ValueError, struct.error) as e:
            print("pack_models: %s: %s" % (path, e), file=sys.stderr)
            return 1
        if check:
            if packed != data:
                stale.append(path)
            continue
        if packed != data:
            with open(path, "wb") as f:
                f.write(packed)
        print("packed %s: %d -> %d bytes, pose error %.3f mm %.4f deg" %
              (path, len(data), len(packed), place * 1000, turn))
    if stale:
        print("pack_models: not packed (run tools/art/pack_models.py on them): " + " ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
