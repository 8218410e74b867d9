#!/usr/bin/env python3
"""The web build's split of the assets (tools/web/split-assets.py).

    split_assets_test.py SOURCE_DIR NATIVE_BUILD

1. The game's own level data: every file the menu and level 1 name (their scenes, the
   templates they use and theirs, found here by a scan of their own) is in the first
   package, the later levels' music and ambience are in the second, each file in one.
2. A small fixture: a file a template of level 1 names stays first though only level 2's
   scene names it otherwise, so does one the code names, and a level 2 model's texture
   moves with it.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

src, native = sys.argv[1], sys.argv[2]
script = os.path.join(src, "tools", "web", "split-assets.py")
font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def split(assets, sounds, sources):
    out = subprocess.run([sys.executable, script, "--assets", assets, "--sounds", sounds, "--font", font,
                          "--sources", *sources, "--list"], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


# ---- 1. The game's level data. ----
assets = os.path.join(src, "assets")
result = split(assets, os.path.join(native, "assets", "sounds"),
               [os.path.join(src, d) for d in ("game", "platform", "app")])
first, second = set(result["packages"]["horda"]), set(result["packages"]["horda-levels"])
check(not first & second, "files in both packages: %s" % sorted(first & second))


def named(scene):
    """The files a scene names through "prefab", "clip", "model" and "texture" values."""
    found, todo, seen = set(), ["scenes/%s.json" % scene], set()
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        found.add(path)
        with open(os.path.join(assets, path), encoding="utf-8") as f:
            text = f.read()
        for key, value in re.findall(r'"(prefab|clip|model|texture|zombies)": *"([A-Za-z0-9_./]+)"', text):
            if key in ("prefab", "zombies"):
                todo.append("prefabs/%s.json" % value)
            elif key == "clip":
                found.add(value if "/" in value else "sounds/%s.ogg" % value)
            elif key == "model":
                found.add("models/%s.glb" % value)
            elif not value.startswith("procedural/"):
                found.add(value)
    return found


for scene in ("MainMenu", "Nivel1"):
    wanted = named(scene)
    check(len(wanted) > 10, "%s names almost nothing: %s" % (scene, sorted(wanted)))
    check(wanted <= first, "%s needs files outside the first package: %s" % (scene, sorted(wanted - first)))
    check(result["scenes"][scene] == ["horda"], "%s waits for %s" % (scene, result["scenes"][scene]))
for scene in ("Nivel2", "Nivel3", "Nivel4"):
    later = {p for p in named(scene) if re.match(r"sounds/(music|ambience)_", p)}
    check(len(later) == 2 and later <= second, "%s's music and ambience are not in the second package: %s"
          % (scene, sorted(later - second)))
    check(result["scenes"][scene] == ["horda", "horda-levels"], "%s needs %s" % (scene, result["scenes"][scene]))

# ---- 2. A fixture. ----
with tempfile.TemporaryDirectory() as tmp:
    a, sounds, code = (os.path.join(tmp, d) for d in ("assets", "sounds", "code"))
    files = {
        "scenes/scenes.json": '["MainMenu", "Nivel1", "Nivel2"]',
        "scenes/MainMenu.json": '{"objects": []}',
        "scenes/Nivel1.json": '// level 1\n{"objects": [{"name": "A", "prefab": "Comun"}]}',
        "scenes/Nivel2.json": '{"objects": [{"name": "B", "components": [{"type": "AudioSource", "clip": "compartido"},'
                              ' {"type": "AudioSource", "clip": "solo2"}, {"type": "AudioSource", "clip": "del_codigo"},'
                              ' {"type": "ModelRenderer", "model": "camilla"}]}]}',
        "prefabs/Comun.json": '{"name": "Comun", "components": [{"type": "AudioSource", "clip": "sounds/compartido"}]}',
    }
    for rel, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(a, rel)), exist_ok=True)
        with open(os.path.join(a, rel), "w") as f:
            f.write(text)
    os.makedirs(os.path.join(a, "models"))
    doc = json.dumps({"materials": [{"extras": {"texture": "textures/tela.png"}}]}).encode()
    doc += b" " * (-len(doc) % 4)
    with open(os.path.join(a, "models", "camilla.glb"), "wb") as f:
        f.write(b"glTF" + (2).to_bytes(4, "little") + (20 + len(doc)).to_bytes(4, "little") +
                len(doc).to_bytes(4, "little") + b"JSON" + doc)
    os.makedirs(os.path.join(a, "textures"))
    for name in ("tela.png", "tela_normal.png", "otra.png"):
        open(os.path.join(a, "textures", name), "wb").close()
    os.makedirs(sounds)
    for name in ("compartido", "solo2", "del_codigo"):
        open(os.path.join(sounds, name + ".ogg"), "wb").close()
    os.makedirs(code)
    with open(os.path.join(code, "Sonidos.cpp"), "w") as f:
        f.write('const char* kClip = "sounds/del_codigo";\n')
    r = split(a, sounds, [code])
    check(r["packages"]["horda-levels"] == ["models/camilla.glb", "sounds/solo2.ogg", "textures/tela.png",
                                            "textures/tela_normal.png"],
          "the fixture's second package: %s" % r["packages"]["horda-levels"])
    for kept in ("sounds/compartido.ogg", "sounds/del_codigo.ogg", "textures/otra.png", "prefabs/Comun.json"):
        check(kept in r["packages"]["horda"], "%s is not in the fixture's first package" % kept)

for f in failures:
    print("FAIL:", f)
print("split_assets_test: %s" % ("failed" if failures else "passed"))
sys.exit(1 if failures else 0)
