#!/usr/bin/env python3
"""Writes the settings screen, the template assets/prefabs/PanelAjustes.json.

The main menu and the pause panel of every level place this template (inactive); its
component PanelAjustes shows the values and changes them. Each row is a label and, per
setting, a "-" button, the value and a "+" button (a switch is one button showing ON/OFF).
Run:  python3 build_settings_panel.py

Layout as the menu's: a 1280x720 canvas scaled by height inside the safe area; the frame
is 940 units wide (it fits the 960 units a 4:3 tablet shows) and every button is 84 tall.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "menu"))
from build_menu_scene import (GOLD, GREEN, GREY, PANEL, SHADE, WHITE, button, call, image, label, obj,  # noqa: E402
                              rect, stretch, write)

OUT = os.path.join(HERE, "..", "..", "prefabs", "PanelAjustes.json")

# Pages (tabs), their rows: (object name, label, [settings keys]); a key of a switch is
# written "interruptor:KEY", a plain button "boton:OP:LABEL" (it calls PanelAjustes.OP).
PAGES = [
    ("General", "GENERAL", [
        ("Musica", "MUSIC", ["volumen_musica"]),
        ("Efectos", "EFFECTS", ["volumen_efectos"]),
        ("TextoMenu", "MENU TEXT", ["tamano_texto_menu"]),
        ("Texto", "HUD TEXT", ["tamano_texto"]),
    ]),
    ("Video", "VIDEO", [
        ("Fps", "FRAME RATE", ["fps"]),
        ("Escala", "RENDER SCALE", ["escala_render"]),
        ("Calidad", "QUALITY", ["calidad"]),
    ]),
    ("Hud", "HUD", [
        ("Disposicion", "LAYOUT", ["boton:EditarHUD:EDIT"]),
        ("Zurdo", "LEFT-HANDED", ["interruptor:zurdo"]),
        ("Tamano", "BUTTON SIZE", ["tamano_botones"]),
        ("Opacidad", "BUTTON OPACITY", ["opacidad_botones"]),
        ("Mira", "BRIGHT CROSSHAIR", ["interruptor:mira_contraste"]),
    ]),
    ("Mirar", "LOOK", [
        ("Toque", "TOUCH", ["toque_x", "toque_y"]),
        ("Raton", "MOUSE", ["raton_x", "raton_y"]),
        ("Mando", "GAMEPAD", ["mando_x", "mando_y"]),
        ("Giro", "GYRO", ["giro_x", "giro_y"]),
        ("Apuntando", "WHILE AIMING", ["apuntando"]),
        ("InvertirY", "INVERT Y", ["interruptor:invertir_y"]),
    ]),
    ("Ayuda", "AIM HELP", [
        ("Giroscopio", "GYRO AIM", ["interruptor:giroscopio"]),
        ("AsistenciaToque", "ASSIST TOUCH", ["interruptor:asistencia_toque"]),
        ("AsistenciaMando", "ASSIST GAMEPAD", ["interruptor:asistencia_mando"]),
        ("AutoDisparo", "AUTO-FIRE", ["interruptor:disparo_automatico"]),
        ("AutoRecarga", "AUTO RELOAD", ["interruptor:recarga_automatica"]),
    ]),
    # Its rows are the game's actions, a page at a time (PanelControles), and the vibration switch.
    ("Controles", "CONTROLS", None),
]

FRAME_W, FRAME_H = 940, 680
ROW_TOP, ROW_STEP = 110, 96
# A page of six rows packs them closer, with shorter buttons.
ROW_TOP_6, ROW_STEP_6, ROW_H_6 = 118, 80, 72
CONTROL_ROWS = 4  # actions shown at once on the CONTROLS page
GROUP_X = [-180, 158]  # left edge of the first and second control of a row
ROOT = "."


def panel_call(op, arg=None):
    return call(ROOT, "PanelAjustes", op, arg)


def control(key, x0, y, tag, keys, h=84):
    """One setting of a row: "-", value, "+" (or a switch button), named after its key."""
    if key.startswith("boton:"):
        _, op, text_value = key.split(":", 2)
        return obj(op, [stretch()], [
            button("Boton", rect(pos=(x0 + 144, y), size=(288, h)), text_value, [panel_call(op)], GREY, 34)]), None
    if key.startswith("interruptor:"):
        key = key.split(":", 1)[1]
        kids = [button("Boton", rect(pos=(x0 + 144, y), size=(288, h)), "OFF", [panel_call("Subir", key)], GREY, 34)]
        value_path = "Boton/Texto"
    else:
        kids = [
            button("Menos", rect(pos=(x0 + 42, y), size=(84, h)), "-", [panel_call("Bajar", key)], GREY, 48),
            label("Valor", rect(pos=(x0 + 144, y), size=(120, h)), "", 32),
            button("Mas", rect(pos=(x0 + 246, y), size=(84, h)), "+", [panel_call("Subir", key)], GREY, 48),
        ]
        if tag:
            kids.append(label("Eje", rect(pos=(x0 - 18, y), size=(30, h)), tag, 26, GOLD))
        value_path = "Valor"
    keys.append(key)
    return obj(key, [stretch()], kids), value_path


def controls_page(active, keys, labels):
    """The CONTROLS page: CONTROL_ROWS rows of action, key and gamepad button; a message line;
    paging, reset and the vibration switch along the bottom."""
    target = "Marco/Controles"
    page_call = lambda op, arg=None: call(target, "PanelControles", op, arg)
    kids = [label("CabezaTecla", rect(pos=(-40, 140), size=(300, 36)), "KEY / MOUSE", 24, GOLD),
            label("CabezaMando", rect(pos=(290, 140), size=(300, 36)), "GAMEPAD", 24, GOLD)]
    rows = {"etiquetas": [], "teclas": [], "mandos": []}
    for i in range(CONTROL_ROWS):
        y = 84 - 80 * i
        name = "Fila%d" % i
        kids.append(obj(name, [stretch()], [
            label("Etiqueta", rect(pos=(-330, y), size=(240, 72)), "", 30, WHITE, "Left"),
            button("Tecla", rect(pos=(-40, y), size=(300, 72)), "-", [page_call("Tecla", i)], GREY, 30),
            button("Mando", rect(pos=(290, y), size=(300, 72)), "-", [page_call("Mando", i)], GREY, 30)]))
        for field, child in (("etiquetas", "Etiqueta"), ("teclas", "Tecla/Texto"), ("mandos", "Mando/Texto")):
            rows[field].append("%s/%s/%s" % (target, name, child))
    y = -284
    keys.append("vibracion")
    labels.append(target + "/Vibracion/vibracion/Boton/Texto")
    kids += [
        label("Mensaje", rect(pos=(0, -214), size=(880, 40)), "", 24, GOLD),
        button("Anterior", rect(pos=(-410, y), size=(72, 72)), "<", [page_call("Pagina", -1)], GREY, 44),
        label("Pagina", rect(pos=(-330, y), size=(88, 72)), "1/5", 28),
        button("Siguiente", rect(pos=(-250, y), size=(72, 72)), ">", [page_call("Pagina", 1)], GREY, 44),
        button("Restablecer", rect(pos=(-60, y), size=(240, 72)), "RESET ALL", [page_call("Restablecer")], GREY, 30),
        obj("Vibracion", [stretch()], [
            label("Etiqueta", rect(pos=(170, y), size=(200, 72)), "VIBRATION", 26, WHITE, "Right"),
            obj("vibracion", [stretch(), {"type": "FocusStepper", "decrease": target + "/Vibracion/vibracion/Boton",
                                          "increase": target + "/Vibracion/vibracion/Boton",
                                          "press": target + "/Vibracion/vibracion/Boton"}], [
                button("Boton", rect(pos=(360, y), size=(170, 72)), "ON", [panel_call("Subir", "vibracion")], GREY, 30)])]),
    ]
    component = dict({"type": "PanelControles", "mensaje": target + "/Mensaje", "pagina": target + "/Pagina"}, **rows)
    return obj("Controles", [stretch(), component], kids, active)


def stepper(key, c, path):
    """Keys and gamepads: a setting is one focus stop that left and right change (a switch's
    button, pressed, switches it too); a plain button is its own stop. Returns the stop's
    object and path."""
    if key.startswith("boton:"):
        return c["children"][0], path + "/" + c["children"][0]["name"]
    if key.startswith("interruptor:"):
        b = path + "/Boton"
        c["components"].append({"type": "FocusStepper", "decrease": b, "increase": b, "press": b})
    else:
        c["components"].append({"type": "FocusStepper", "decrease": path + "/Menos", "increase": path + "/Mas"})
    return c, path


def link_in_order(stops):
    """Up and down go through `stops` in the given order (a row of two settings, X and Y,
    takes two steps), where the rectangles alone would skip the row's second one."""
    for i, c in enumerate(stops):
        links = {"type": "FocusLinks"}
        if i > 0:
            links["up"] = stops[i - 1][1]
        if i + 1 < len(stops):
            links["down"] = stops[i + 1][1]
        c[0]["components"].append(links)


def page(name, rows, active, keys, labels):
    if rows is None:
        return controls_page(active, keys, labels)
    top, step, h = (ROW_TOP, ROW_STEP, 84) if len(rows) <= 5 else (ROW_TOP_6, ROW_STEP_6, ROW_H_6)
    kids = []
    stops = []  # (object, path) of each focus stop, top to bottom, X before Y
    for i, (row_name, text_value, row_keys) in enumerate(rows):
        y = top - i * step
        row_kids = [label("Etiqueta", rect(pos=(-330, y), size=(240, h)), text_value, 30, WHITE, "Left")]
        for j, key in enumerate(row_keys):
            tag = ("X", "Y")[j] if len(row_keys) > 1 else None
            c, value_path = control(key, GROUP_X[j], y, tag, keys, h)
            if value_path:
                labels.append("Marco/%s/%s/%s/%s" % (name, row_name, c["name"], value_path))
            stops.append(stepper(key, c, "Marco/%s/%s/%s" % (name, row_name, c["name"])))
            row_kids.append(c)
        kids.append(obj(row_name, [stretch()], row_kids))
    if any(len(row_keys) > 1 for _, _, row_keys in rows):
        link_in_order(stops)
    return obj(name, [stretch()], kids, active)


def panel():
    keys, labels = [], []
    pages = [page(name, rows, i == 0, keys, labels) for i, (name, _, rows) in enumerate(PAGES)]
    # One bar of tabs across the frame; the labels' size fits the longest in its tab (a
    # capital is about 0.62 of the size wide).
    gap = 12
    tab_w = (FRAME_W - 60 - gap * (len(PAGES) - 1)) // len(PAGES)
    tab_font = min(30, int(0.9 * tab_w / (0.62 * max(len(title) for _, title, _ in PAGES))))
    tabs = [button("Pestana" + name, rect(pos=(-FRAME_W // 2 + 30 + tab_w // 2 + i * (tab_w + gap), 208),
                                          size=(tab_w, 84)), title, [panel_call("Pagina", i)], GREEN if i == 0 else GREY,
                   tab_font)
            for i, (name, title, _) in enumerate(PAGES)]
    frame = obj("Marco", [rect(size=(FRAME_W, FRAME_H)), image(PANEL[:3] + [1], radius=28)], [
        label("Titulo", rect(pos=(-130, 290), size=(620, 84)), "SETTINGS", 44, WHITE, "Left"),
        button("Cerrar", rect(pos=(FRAME_W // 2 - 58, 290), size=(84, 84)), "X", [panel_call("Cerrar")], GREY, 44),
    ] + tabs + pages)
    root = {"name": "PanelAjustes", "layer": "UI",
            "components": [stretch(), {"type": "PanelAjustes", "claves": keys, "valores": labels,
                                       "paginas": ["Marco/" + name for name, _, _ in PAGES],
                                       "pestanas": ["Marco/Pestana" + name for name, _, _ in PAGES],
                                       "botonEditar": "Marco/Hud/Disposicion/EditarHUD/Boton",
                                       "textoEditar": "Marco/Hud/Disposicion/EditarHUD/Boton/Texto"},
                           # Keys and gamepads: the focus starts on the open page's tab (PanelAjustes asks).
                           {"type": "FocusScope", "first": ["Marco/Pestana" + name for name, _, _ in PAGES]}],
            "children": [obj("Sombra", [stretch(-400), image(SHADE)]), frame]}
    return root


def main():
    write(OUT, ["The settings screen. Written by assets/ui/settings/build_settings_panel.py: edit that",
                "script and run it again rather than this file."], panel())


if __name__ == "__main__":
    main()
