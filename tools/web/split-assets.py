#!/usr/bin/env python3
"""Splits the web build's assets into the packages the page downloads.

The first package holds what the menu (with its shop) and level 1 need, everything the
levels share and everything no scene names (what the code loads by its own names); the
second holds what only the later levels name (their music, ambience, models, textures).
The split is read from the level data: each scene's file, the templates it names (and
theirs), the files their values name (clips, models and the textures the models' materials
name, animation controllers, images), so a new level's files land where they belong
without a list kept by hand.

    split-assets.py --assets DIR --sounds DIR --font FILE --sources DIR... --list
        prints, per scene, the asset files it needs (paths under assets/)
    split-assets.py ... --out DIR --packager FILE_PACKAGER
        writes DIR/horda.data + horda-data.js, DIR/horda-levels.data + horda-levels-data.js
        and DIR/horda-packages.json (also in the first package as assets/packages.json):
        {"packages": {NAME: {"data", "js", "files"}}, "scenes": {SCENE: [NAME, ...]}}
"""
import argparse
import json
import os
import re
import struct
import subprocess
import sys

# The scenes the first package serves whole: the menu (the shop is part of it) and level 1.
FIRST_SCENES = ("MainMenu", "Nivel1")
FIRST, LEVELS = "horda", "horda-levels"
# Only these folders' files may wait for the second package: everything else is small and
# read by the code at any time (fonts, the interface's images, templates, scenes).
MOVABLE = ("sounds/", "models/", "textures/")


def read_level_json(path):
    """Level data: JSON with // comments (outside strings)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    out, i, n, in_string = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        else:
            out.append(c)
        i += 1
    return json.loads("".join(out))


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def glb_textures(path):
    """The textures a model's materials name ({"extras": {"texture": "textures/NAME.png"}})."""
    with open(path, "rb") as f:
        head = f.read(20)
        if len(head) < 20 or head[:4] != b"glTF":
            return []
        length, kind = struct.unpack("<II", head[12:20])
        if kind != 0x4E4F534A or length > 16 << 20:
            return []
        doc = json.loads(f.read(length))
    found = []
    for m in doc.get("materials", []):
        t = (m.get("extras") or {}).get("texture")
        if isinstance(t, str):
            found.append(t)
            stem, ext = os.path.splitext(t)
            found.append(stem + "_normal" + ext)  # read beside it when present
    return found


class Assets:
    def __init__(self, assets, sounds, font):
        self.files = {}  # path under assets/ -> the file on disk
        for top, dirs, names in os.walk(assets):
            dirs[:] = [d for d in dirs if d != "__pycache__"]
            for name in names:
                if name.endswith(".py"):
                    continue
                full = os.path.join(top, name)
                self.files[os.path.relpath(full, assets).replace(os.sep, "/")] = full
        for name in os.listdir(sounds):
            if name.endswith(".ogg") or name.endswith(".wav"):
                self.files["sounds/" + name] = os.path.join(sounds, name)
        self.files["fonts/" + os.path.basename(font)] = font

    def candidates(self, s):
        """The asset files a value of level data may name (a clip, model, template...)."""
        if not re.fullmatch(r"[A-Za-z0-9_./-]{1,128}", s) or ".." in s:
            return []
        names = [s, "sounds/" + s, "sounds/" + s + ".ogg", "sounds/" + s + ".wav", s + ".ogg",
                 "models/" + s + ".glb", "animations/" + s + ".json", s + ".json",
                 "prefabs/" + s + ".json"]
        return [n for n in names if n in self.files]

    def needs(self, scene):
        """Every asset file the scene names, directly or through its templates and files."""
        seen, todo = set(), ["scenes/" + scene + ".json"]
        while todo:
            path = todo.pop()
            if path in seen or path not in self.files:
                continue
            seen.add(path)
            full = self.files[path]
            if path.endswith(".json"):
                todo.extend(c for s in strings(read_level_json(full)) for c in self.candidates(s))
            elif path.endswith(".glb"):
                todo.extend(glb_textures(full))
        return seen


def named_by_code(path, sources):
    """Whether the code names the file itself (a quoted stem), so it must come first."""
    stem = os.path.splitext(os.path.basename(path))[0]
    pattern = re.compile(r'"(?:[a-z]+/)?' + re.escape(stem) + r'(?:\.[a-z]+)?"')
    return any(pattern.search(text) for text in sources)


def split(assets, scene_list, sources):
    needs = {scene: assets.needs(scene) for scene in scene_list}
    first = set().union(*(needs[s] for s in FIRST_SCENES if s in needs))
    later = set().union(*(needs[s] for s in scene_list if s not in FIRST_SCENES))
    second = sorted(p for p in later - first
                    if p.startswith(MOVABLE) and not named_by_code(p, sources))
    rest = sorted(set(assets.files) - set(second))
    packages = {FIRST: rest, LEVELS: second}
    scenes = {s: sorted({LEVELS if p in second else FIRST for p in needs[s]} | {FIRST})
              for s in scene_list}
    return needs, packages, scenes


def read_sources(dirs):
    texts = []
    for d in dirs:
        for top, _, names in os.walk(d):
            for name in names:
                if name.endswith((".cpp", ".h", ".inl")):
                    with open(os.path.join(top, name), encoding="utf-8", errors="replace") as f:
                        texts.append(f.read())
    return texts


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--sounds", required=True)
    ap.add_argument("--font", required=True)
    ap.add_argument("--sources", nargs="+", default=[])
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--out")
    ap.add_argument("--packager")
    a = ap.parse_args()

    assets = Assets(a.assets, a.sounds, a.font)
    scene_list = read_level_json(os.path.join(a.assets, "scenes", "scenes.json"))
    needs, packages, scenes = split(assets, scene_list, read_sources(a.sources))
    if a.list:
        json.dump({"needs": {s: sorted(n) for s, n in needs.items()}, "packages": packages,
                   "scenes": scenes}, sys.stdout, indent=1)
        print()
        return 0
    if not a.out or not a.packager:
        ap.error("--out and --packager (or --list)")

    manifest = {"packages": {}, "scenes": scenes}
    for name, files in packages.items():
        manifest["packages"][name] = {"data": name + ".data", "js": name + "-data.js", "files": files}
    manifest_path = os.path.join(a.out, "horda-packages.json")
    with open(manifest_path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    os.replace(manifest_path + ".tmp", manifest_path)

    env = dict(os.environ, NODE_PATH=os.environ.get("NODE_PATH", "/usr/share/nodejs"))
    for name, files in packages.items():
        pairs = [assets.files[p] + "@/assets/" + p for p in files]
        if name == FIRST:
            pairs.append(manifest_path + "@/assets/packages.json")
        cmd = [sys.executable, a.packager, os.path.join(a.out, name + ".data"), "--preload", *pairs,
               "--js-output=" + os.path.join(a.out, name + "-data.js"), "--no-node"]
        subprocess.run(cmd, check=True, env=env, stdout=subprocess.DEVNULL)
    return 0


if __name__ == "__main__":
    sys.exit(main())
