#!/usr/bin/env python3
"""tools/art/pack_models.py on a small animated model of its own: channels keep the keys
they need, data is stored as the packed form says, a packed file packs to the same bytes,
and the shipped models are packed already."""

import math
import os
import struct
import subprocess
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TOOL = os.path.join(ROOT, "tools", "art", "pack_models.py")
sys.dont_write_bytecode = True  # nothing written beside the tool
sys.path.insert(0, os.path.dirname(TOOL))
import pack_models  # noqa: E402  (the tool itself, found beside its path)


def glb(gltf, binary):
    text = pack_models.dump(gltf).encode()
    text += b" " * (-len(text) % 4)
    binary += b"\0" * (-len(binary) % 4)
    return (struct.pack("<4sII", b"glTF", 2, 28 + len(text) + len(binary)) +
            struct.pack("<II", len(text), 0x4E4F534A) + text +
            struct.pack("<II", len(binary), 0x004E4942) + binary)


def floats(values):
    return struct.pack("<%df" % len(values), *values)


def model():
    """A triangle skinned to two joints, as Blender exports it (floats everywhere), and one
    clip of 31 frames: the arm's rotation eases in and out, its translation moves at a
    constant speed, the root's scale stays at rest and its translation off rest."""
    frames = 31
    times = [i / 30 for i in range(frames)]
    turn = [math.radians(90) * (1 - math.cos(math.pi * t)) / 2 for t in times]
    rotations = [c for a in turn for c in (0, math.sin(a / 2), 0, math.cos(a / 2))]
    translations = [c for t in times for c in (0, 1 + t, 0)]
    parts = [
        floats([1, 0, 0, 0, 1, 0, 0, 0, 1]),                      # positions
        floats([0, 0, 1, 0, 0, 1, 0.6, 0, 0.8]),                  # normals
        floats([0, 0, 1, 0, 0.25, 0.75]),                         # uvs
        struct.pack("<4H", 0, 1, 2, 0),                           # indices
        bytes([0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0]),              # joints
        floats([1, 0, 0, 0, 0, 1, 0, 0, 0.3, 0.7, 0, 0]),         # weights
        floats(times), floats(rotations), floats(translations),
        floats([1, 1, 1] * frames), floats([0, 0.5, 0] * frames),
    ]
    views, binary = [], b""
    for p in parts:
        views.append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(p)})
        binary += p
    acc = [(5126, "VEC3", 3), (5126, "VEC3", 3), (5126, "VEC2", 3), (5123, "SCALAR", 3),
           (5121, "VEC4", 3), (5126, "VEC4", 3), (5126, "SCALAR", frames), (5126, "VEC4", frames),
           (5126, "VEC3", frames), (5126, "VEC3", frames), (5126, "VEC3", frames)]
    accessors = [{"bufferView": i, "componentType": c, "count": n, "type": t} for i, (c, t, n) in enumerate(acc)]
    accessors[0].update({"max": [1.0, 1.0, 1.0], "min": [0.0, 0.0, 0.0]})
    accessors[6].update({"max": [1.0], "min": [0.0]})
    gltf = {
        "asset": {"generator": "test", "version": "2.0"},
        "scene": 0, "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"name": "Body", "mesh": 0, "skin": 0}, {"name": "root", "children": [2]},
                  {"name": "arm", "translation": [0.0, 1.0, 0.0]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "JOINTS_0": 4,
                                                   "WEIGHTS_0": 5}, "indices": 3}]}],
        "skins": [{"joints": [1, 2]}],
        "animations": [{"name": "Wave",
                        "channels": [{"sampler": i, "target": {"node": n, "path": p}} for i, (n, p) in
                                     enumerate([(2, "rotation"), (2, "translation"), (1, "scale"), (1, "translation")])],
                        "samplers": [{"input": 6, "interpolation": "LINEAR", "output": o} for o in (7, 8, 9, 10)]}],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(binary)}],
    }
    return glb(gltf, binary)


class PackModelsTest(unittest.TestCase):
    def test_keeps_the_keys_a_channel_needs_and_stores_the_packed_form(self):
        packed, (place, turn) = pack_models.pack(model())
        self.assertLessEqual(place, pack_models.MAX_POSITION_ERROR)
        self.assertLessEqual(turn, pack_models.MAX_ROTATION_ERROR_DEG)
        gltf, binary = pack_models.read_glb(packed)
        clip = gltf["animations"][0]
        keys = {(ch["target"]["node"], ch["target"]["path"]):
                gltf["accessors"][clip["samplers"][ch["sampler"]]["input"]]["count"] for ch in clip["channels"]}
        self.assertNotIn((1, "scale"), keys, "a channel at rest throughout goes")
        self.assertEqual(keys[(1, "translation")], 1, "a channel holding one value keeps one key")
        self.assertEqual(keys[(2, "translation")], 2, "a straight line keeps its ends")
        self.assertGreater(keys[(2, "rotation")], 2, "an eased turn keeps keys between")
        self.assertLess(keys[(2, "rotation")], 31)
        rotation = clip["samplers"][[c["target"]["path"] for c in clip["channels"]].index("rotation")]
        self.assertEqual(gltf["accessors"][rotation["output"]]["componentType"], pack_models.SHORT)
        self.assertTrue(gltf["accessors"][rotation["output"]]["normalized"])
        attributes = gltf["meshes"][0]["primitives"][0]["attributes"]
        stored = {k: (gltf["accessors"][v]["componentType"], gltf["accessors"][v].get("normalized", False))
                  for k, v in attributes.items()}
        self.assertEqual(stored["POSITION"], (pack_models.FLOAT, False))
        self.assertEqual(stored["NORMAL"], (pack_models.BYTE, True))
        self.assertEqual(stored["TEXCOORD_0"], (pack_models.USHORT, True))
        self.assertEqual(stored["WEIGHTS_0"], (pack_models.UBYTE, True))
        self.assertIn("KHR_mesh_quantization", gltf["extensionsRequired"])
        weights = pack_models.Accessor(gltf, binary, attributes["WEIGHTS_0"]).raw
        self.assertEqual([sum(w) for w in weights], [255] * 3, "weights sum to one exactly")
        self.assertEqual(weights[2], (77, 178, 0, 0))
        normals = pack_models.Accessor(gltf, binary, attributes["NORMAL"]).raw
        self.assertEqual(normals[2], (76, 0, 102))

    def test_packing_a_packed_file_gives_the_same_bytes(self):
        once, _ = pack_models.pack(model())
        twice, errors = pack_models.pack(once)
        self.assertEqual(once, twice)
        self.assertEqual(errors, (0.0, 0.0))

    def test_the_shipped_models_are_packed(self):
        done = subprocess.run([sys.executable, TOOL, "--check", os.path.join(ROOT, "assets", "models")],
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


if __name__ == "__main__":
    unittest.main()
