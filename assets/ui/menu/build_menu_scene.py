#!/usr/bin/env python3
"""Writes the level data of the main menu, assets/scenes/MainMenu.json.

The menu is a few hundred UI objects that follow a handful of patterns (buttons, level
cards, episode buttons, weapon cards), so they are written from the tables below rather
than by hand. Edit the tables or the layout here and run:  python3 build_menu_scene.py

Layout: every canvas maps 1280x720 onto the screen by its height (a wider screen shows
more at the sides), inside the safe area; everything a thumb presses is at least 84
canvas units tall (12% of the screen height). What must be seen fits 960 units across,
the width of a 4:3 tablet.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "scenes", "MainMenu.json")
TEX = "ui/menu/"

# ---- Game data --------------------------------------------------------------------------

LEVELS = [
    # name, tagline, playable (its scene exists)
    ("THE STREETS", "Downtown after the outbreak", True),
    ("THE HOSPITAL", "Lights out on the night ward", True),
    ("THE PETROL STATION", "Everything here burns", True),
    ("THE CEMETERY", "Out of the fog, from every side", True),
]
EPISODES_PER_LEVEL = 5
EPISODE_STEP = 188  # canvas units between episode buttons


def quantity(episode):
    """Zombie quantity of an episode (the level sends four zombies per unit): each level
    climbs one step an episode from a start within a casual player's reach (12, 16, 20 and,
    in the cemetery open on every side, 20 zombies again) to a last episode that asks for a
    good one (28, 32, 36 and 36)."""
    level, within = divmod(episode - 1, EPISODES_PER_LEVEL)
    return 3 + min(level, 2) + within


# Code c is the weapon's number in the levels' weapon panels too (icon c - 1).
WEAPONS = [
    # code, name, kind, price, picture, damage, shots per second, magazine, reserve, note
    (1, "AK-47", "ASSAULT RIFLE", 2500, "arma_rifle.png", 28, 9.1, 30, 240, "Steady, fast and reliable."),
    (2, "PUMP SHOTGUN", "SHOTGUN", 1500, "arma_escopeta.png", 100, 1.2, 8, 64, "Stops anything up close."),
    (3, "UZI", "SUBMACHINE GUN", 2000, "arma_subfusil.png", 17, 14.3, 32, 320, "A wall of bullets."),
    (4, "SNIPER RIFLE", "SNIPER", 4000, "arma_francotirador.png", 150, 0.8, 5, 40, "Scope. One shot, one head."),
    (5, "RPG", "ROCKET LAUNCHER", 6000, "arma_bazuka.png", 100, 0.4, 1, 9, "One rocket clears a street."),
    (6, "GRENADES", "HAND GRENADE", 3500, "arma_granada.png", 100, 0.6, 1, 12, "Throw, count to three, duck."),
]
# The free pistol closes the shop's round: everyone's, never sold (its picture is the HUD's).
PISTOL = (0, "PISTOL", "SIDEARM", 0, None, 34, 4.5, 12, 120, "Free, for everyone.")
PISTOL_PICTURE = "ui/hud/pistola.png"
PISTOL_LINE = "Your pistol is always with you."
STAT_MAX = {"DAMAGE": 150, "FIRE RATE": 15, "MAGAZINE": 32, "AMMO": 320}

LINK = "https://horda.example/"

# ---- Look -------------------------------------------------------------------------------

WHITE = [1, 1, 1, 1]
TEXT_DIM = [0.78, 0.78, 0.84, 1]
PANEL = [0.07, 0.06, 0.09, 0.95]
CARD = [0.16, 0.12, 0.15, 1]
RED = [0.74, 0.13, 0.12, 1]
GREEN = [0.18, 0.6, 0.3, 1]
GOLD = [0.98, 0.76, 0.22, 1]
GREY = [0.3, 0.31, 0.36, 1]
SHADE = [0, 0, 0, 0.72]

# ---- Building blocks --------------------------------------------------------------------


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor_max or anchor),
            "pivot": list(pivot or (anchor if anchor_max is None else (0.5, 0.5))),
            "anchored_position": list(pos), "size_delta": list(size)}


def stretch(inset=0):
    return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
            "anchored_position": [0, 0], "size_delta": [-2 * inset, -2 * inset]}


def obj(name, components=(), children=(), active=True):
    o = {"name": name, "layer": "UI", "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(color=WHITE, texture=None, radius=0, catches=True):
    c = {"type": "Image", "color": color}
    if texture:
        c["texture"] = TEX + texture
    if radius:
        c["corner_radius"] = radius
    if not catches:
        c["raycast_target"] = False
    return c


def text(value, size=32, color=WHITE, align="Center"):
    return {"type": "Text", "text": value, "font_size": size, "color": color, "alignment": align}


def call(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def menu(op):
    return call("/Menu", "ControladorPaneles", op)


def focus(first=(), also=()):
    """Keys and gamepads drive the panel: the focus starts on the first of `first` that can be
    pressed (the panel's main action); `also` adds the buttons of objects outside it."""
    c = {"type": "FocusScope", "first": list(first)}
    if also:
        c["also"] = list(also)
    return c


def button(name, placement, label, calls, color=GREEN, size=40, children=(), interactable=True, radius=18):
    comps = [placement, image(color, radius=radius), {"type": "Button", "on_click": calls}]
    if not interactable:
        comps[2]["interactable"] = False
    kids = [obj("Texto", [stretch(), text(label, size)])] if label else []
    return obj(name, comps, kids + list(children))


def label(name, placement, value, size=32, color=WHITE, align="Center"):
    return obj(name, [placement, text(value, size, color, align)])


def back_button(calls):
    """The back arrow of a panel, at its top left."""
    return button("Volver", rect((0, 1), (20, -12), (110, 84)), "<", calls, GREY, 52)


def title(value):
    return label("Titulo", rect((0, 1), (150, -12), (480, 84)), value, 40, WHITE, "Left")


def dialog(name, size, children, first, active=False):
    """A modal panel: a shade over the whole screen that swallows presses, and a frame; the
    focus starts on `first`."""
    return obj(name, [stretch(), focus(["/UI/%s/Marco/%s" % (name, first)])], [
        obj("Sombra", [stretch(-400), image(SHADE)]),
        obj("Marco", [rect(size=size), image(PANEL, radius=28)], children),
    ], active)


def arrows(target, component, y=0, spread=0, size=(110, 130), prefix=""):
    return [
        button(prefix + "Anterior", rect(pos=(-spread, y), size=size), "<", [call(target, component, "Anterior")],
               GREY, 60),
        button(prefix + "Siguiente", rect(pos=(spread, y), size=size), ">", [call(target, component, "Siguiente")],
               GREY, 60),
    ]


# ---- Panels -----------------------------------------------------------------------------


def principal():
    return obj("Principal", [stretch(), focus(["/UI/Principal/Jugar"], ["/UI/Cabecera"])], [
        label("Sombra", rect(pos=(4, 161), size=(900, 150)), "HORDA", 150, [0, 0, 0, 0.6]),
        label("Nombre", rect(pos=(0, 165), size=(900, 150)), "HORDA", 150, [0.86, 0.16, 0.13, 1]),
        label("Lema", rect(pos=(0, 72), size=(900, 50)), "SURVIVE THE NIGHT", 34, TEXT_DIM),
        button("Jugar", rect(pos=(0, -30), size=(440, 108)), "PLAY",
               [menu("DesactivarPanelMenu"), menu("ActivarPanelEscenarios")], GREEN, 56),
        button("Tienda", rect(pos=(0, -152), size=(440, 92)), "WEAPON SHOP", [menu("ActivarPanelShooping")], RED,
               40),
        button("Creditos", rect(pos=(-113, -260), size=(214, 88)), "CREDITS", [menu("ActivarPanelCreditos")],
               GREY, 32),
        button("Salir", rect(pos=(113, -260), size=(214, 88)), "EXIT", [menu("ActivarPanelSalir")], GREY, 32),
        button("Ajustes", rect((0, 1), (20, -12), (250, 84)), "SETTINGS",
               [call("/UI/Ajustes", "PanelAjustes", "Abrir")], GREY, 34),
    ])


def level_card(k):
    name, tagline, playable = LEVELS[k - 1]
    dots = [obj("Punto%d" % i, [rect(pos=(-45 + 30 * (i - 1), -250), size=(18, 18)),
                                image(WHITE if i == k else [1, 1, 1, 0.3], radius=9, catches=False)])
            for i in range(1, 5)]
    card = [
        obj("Foto", [rect(pos=(0, 50), size=(560, 315)), image(texture="nivel%d.png" % k, catches=False)]),
        label("Nombre", rect(pos=(0, -145), size=(560, 56)), "LEVEL %d  ·  %s" % (k, name), 40),
        label("Lema", rect(pos=(0, -190), size=(560, 36)), tagline, 26, TEXT_DIM),
    ]
    if not playable:
        card.append(obj("Pronto", [rect(pos=(0, 150), size=(300, 64)), image(GOLD, radius=12, catches=False)],
                        [label("Texto", stretch(), "COMING SOON", 32, [0.15, 0.1, 0.05, 1])]))
    page = obj("Pagina%d" % k, [stretch()], [
        obj("Tarjeta", [rect(pos=(0, 0), size=(600, 460)), image(CARD, radius=24),
                        {"type": "Button", "on_click": [menu("DesactivarPanelEscenarios"),
                                                        menu("Escenario%d" % k)]}], card),
    ] + dots)
    return page


def escenarios():
    pages = [level_card(k) for k in range(1, 5)]
    cards = ["/UI/Escenarios/Paginas/Pagina%d/Tarjeta" % k for k in range(1, 5)]  # the one shown
    return obj("Escenarios", [stretch(), focus(cards)], [
        back_button([menu("DesactivarPanelEscenarios"), menu("ActivarPanelMenu")]),
        title("CHOOSE A LEVEL"),
        obj("Paginas", [rect(pos=(0, -40), size=(1280, 560)),
                        {"type": "Paneles", "niveles": ["/UI/Escenarios/Paginas/Pagina%d" % k for k in range(1, 5)]}],
            pages + arrows("/UI/Escenarios/Paginas", "Paneles", y=20, spread=390)),
    ], active=False)


def episode_button(k, i):
    episode = (k - 1) * EPISODES_PER_LEVEL + i
    q = quantity(episode)
    x = (i - 3) * EPISODE_STEP
    return obj("E%d" % i, [rect(pos=(x, 0), size=(172, 240)), image(RED, radius=20),
                          {"type": "Button", "interactable": False, "disabled_color": [0.55, 0.5, 0.52, 0.8],
                           "on_click": [call("/Menu", "OTRO", "episodio", episode),
                                        call("/Menu", "OTRO", "Cantidad", q), menu("CargarNivel")]}], [
        label("Titulo", rect((0.5, 1), (0, -14), (168, 34)), "EPISODE", 24, TEXT_DIM),
        label("Numero", rect(pos=(0, 14), size=(168, 110)), str(episode), 96),
        label("Zombis", rect((0.5, 0), (0, 16), (168, 34)), "%d ZOMBIES" % (4 * q), 25, GOLD),
        obj("Candado", [stretch(), image([0.05, 0.04, 0.06, 0.88], radius=20, catches=False)], [
            obj("Icono", [rect(pos=(0, 10), size=(96, 96)), image(texture="candado.png", catches=False)]),
        ]),
    ])


def nivel(k):
    name, tagline, playable = LEVELS[k - 1]
    first = (k - 1) * EPISODES_PER_LEVEL + 1
    base = "/UI/Nivel%d/Episodios" % k
    marks = [obj("Marca%d" % i, [rect(pos=((i - 3) * EPISODE_STEP, 0), size=(190, 258)), image(GOLD, radius=26,
                                                                                      catches=False)],
                 [obj("Etiqueta", [rect((0.5, 1), (0, 26), (120, 40)), image(GOLD, radius=10, catches=False)],
                      [label("Texto", stretch(), "NEXT", 26, [0.15, 0.1, 0.05, 1])])])
             for i in range(1, EPISODES_PER_LEVEL + 1)]
    buttons = [episode_button(k, i) for i in range(1, EPISODES_PER_LEVEL + 1)]
    foot = ("Kill them all before the time runs out." if playable else "COMING SOON: this level is still overrun.")
    # The focus starts on the marked episode (EpisodioElegido asks for it), else the last one open.
    start = [base + "/E%d" % i for i in range(EPISODES_PER_LEVEL, 0, -1)] + ["/UI/Nivel%d/Volver" % k]
    return obj("Nivel%d" % k, [stretch(), focus(start)], [
        back_button([menu("DesactivarPanelNiveles"), menu("ActivarPanelEscenarios")]),
        title("LEVEL %d" % k),
        label("Nombre", rect((0, 1), (150, -86), (480, 40)), name, 30, GOLD, "Left"),
        obj("Episodios", [rect(pos=(0, 10), size=(1100, 300)),
                          {"type": "EpisodioElegido", "marcas": [base + "/Marca%d" % i
                                                                 for i in range(1, EPISODES_PER_LEVEL + 1)],
                           "botones": [base + "/E%d" % i for i in range(1, EPISODES_PER_LEVEL + 1)],
                           "primerEpisodio": first}], marks + buttons),
        obj("Pie", [rect(pos=(0, -220), size=(760, 60)), image(PANEL, radius=30, catches=False)],
            [label("Texto", stretch(), foot, 30, GOLD if not playable else TEXT_DIM)]),
    ], active=False)


def stat_row(name, value, shown, y):
    return obj(name.title().replace(" ", ""), [rect((0, 1), (30, y), (410, 40))], [
        label("Nombre", rect((0, 0.5), (0, 0), (150, 40)), name, 24, TEXT_DIM, "Left"),
        obj("Pista", [rect((0, 0.5), (150, 0), (170, 16)), image([1, 1, 1, 0.15], radius=8, catches=False)]),
        obj("Barra", [rect((0, 0.5), (150, 0), (170, 16)),
                      {"type": "Slider", "value": min(1.0, value / STAT_MAX[name]), "color": GOLD}]),
        label("Valor", rect((1, 0.5), (0, 0), (80, 40)), shown, 26, WHITE, "Right"),
    ])


def weapon_card(code, name, kind, price, picture, damage, rate, magazine, reserve, note):
    # Opaque: the backdrop's moon must not show through the card.
    buy = [] if code == 0 else [
        button("Comprar", rect((0.5, 0), (0, 28), (420, 96)), None,
               [call("/ControlJuego", "ComprarArmas", "RecibirCodigo", code),
                call("/ControlJuego", "ComprarArmas", "comprarArma", price)], GREEN, children=[
                   label("Texto", rect((0, 0.5), (40, 0), (200, 60)), "BUY", 44, WHITE, "Left"),
                   obj("Moneda", [rect((1, 0.5), (-180, 0), (52, 52)), image(texture="moneda.png", catches=False)]),
                   label("Precio", rect((1, 0.5), (-30, 0), (140, 60)), str(price), 44, WHITE, "Right"),
               ])]
    return obj("Ficha%d" % code, [rect(pos=(245, 0), size=(470, 500)), image(PANEL[:3] + [1], radius=24)],
               active=code == 1, children=[
        label("Nombre", rect((0, 1), (30, -24), (420, 56)), name, 44, WHITE, "Left"),
        label("Tipo", rect((0, 1), (30, -74), (420, 32)), kind, 24, GOLD, "Left"),
        stat_row("DAMAGE", damage, str(damage), -130),
        stat_row("FIRE RATE", rate, "%g/s" % rate, -180),
        stat_row("MAGAZINE", magazine, str(magazine), -230),
        stat_row("AMMO", reserve, str(reserve), -280),
        label("Nota", rect((0, 1), (30, -330), (420, 34)), note, 24, TEXT_DIM, "Left"),
        # Shown once the weapon is owned (the buy button above it is hidden then).
        obj("Comprada", [rect((0.5, 0), (0, 28), (420, 96)), image([1, 1, 1, 0.08], radius=18, catches=False)],
            [label("Texto", stretch(), "OWNED", 40, GREEN)]),
    ] + buy)


def weapon_picture(i, w, count):
    picture = image(texture=w[4], catches=False)
    kids = [label("Cuenta", rect(pos=(0, -200), size=(140, 50)), "%d / %d" % (i, count), 32, TEXT_DIM)]
    if w[0] == 0:
        picture["texture"] = PISTOL_PICTURE
        picture["color"] = [0.6, 0.6, 0.64, 1]  # the HUD's white silhouette, in the shop pictures' steel
        kids.append(label("Pistola", rect((0.5, 1), (0, 100), (440, 34)), PISTOL_LINE, 24, TEXT_DIM))
    return obj("Foto%d" % w[0], [rect(pos=(0, 20), size=(440, 220)), picture], kids, active=w[0] == 1)


def tienda():
    shown = WEAPONS + [PISTOL]
    pictures = [weapon_picture(i, w, len(shown)) for i, w in enumerate(shown, 1)]
    cards = [weapon_card(*w) for w in shown]
    buy = ["/UI/Tienda/Fichas/Ficha%d/Comprar" % w[0] for w in WEAPONS]  # the shown weapon's, unless owned
    return obj("Tienda", [stretch(), focus(buy + ["/UI/Tienda/Vitrina/Siguiente"], ["/UI/Cabecera"])], [
        back_button([menu("DesactivarPanelShooping")]),
        title("WEAPON SHOP"),
        obj("Vitrina", [rect(pos=(-245, -30), size=(470, 500)), image(CARD, radius=24)],
            [obj("Fotos", [stretch()], pictures)] +
            arrows("/UI/Tienda/Carrusel", "SliderArmas", y=-180, spread=150, size=(130, 96))),
        obj("Fichas", [rect(pos=(0, -30), size=(1280, 500))], cards),
        obj("Carrusel", [{"type": "SliderArmas",
                          "armas": ["/UI/Tienda/Vitrina/Fotos/Foto%d" % w[0] for w in shown],
                          "carateristicas": ["/UI/Tienda/Fichas/Ficha%d" % w[0] for w in shown]}]),
        obj("Mensaje", [rect(pos=(0, -30), size=(640, 130)), image([0.55, 0.08, 0.08, 0.96], radius=24,
                                                                   catches=False)],
            [label("Texto", stretch(), "NOT ENOUGH COINS", 52)], active=False),
    ], active=False)


def cabecera():
    return obj("Cabecera", [rect((0, 1), (0, 0), (0, 110), pivot=(0.5, 1), anchor_max=(1, 1))], [
        # Room for six digits.
        obj("Monedas", [rect((1, 1), (-20, -12), (232, 84)), image(PANEL, radius=42)], [
            obj("Icono", [rect((0, 0.5), (14, 0), (54, 54)), image(texture="moneda.png", catches=False)]),
            label("Valor", rect((1, 0.5), (-22, 0), (150, 60)), "0", 38, WHITE, "Right"),
        ]),
        button("Anuncio", rect((1, 1), (-266, -12), (214, 84)), None,
               [call("/Anuncio", "Anuncio", "MostrarVideoObligatorio")], [0.85, 0.6, 0.1, 1], radius=42, children=[
                   obj("Icono", [rect((0, 0.5), (16, 0), (56, 56)), image(texture="anuncio.png", catches=False)]),
                   label("Texto", rect((1, 0.5), (-20, 0), (110, 60)), "+1000", 36, WHITE, "Right"),
               ]),
    ])


def creditos():
    pages = [
        ("A GAME BY", "The Horda team\n\nMade for phones, tablets and desktop."),
        ("MADE WITH", "SDL2, OpenGL ES 3, Bullet,\nRecast & Detour and OpenAL Soft."),
        ("THANK YOU", "Thank you for playing.\nSee you in the next level."),
    ]
    page_objs = []
    for i, (head, body) in enumerate(pages, 1):
        kids = [label("Cabeza", rect(pos=(0, 120), size=(640, 56)), head, 44, GOLD),
                label("Cuerpo", rect(pos=(0, 10), size=(640, 160)), body, 30)]
        if i == len(pages):
            kids.append(button("Web", rect(pos=(0, -100), size=(360, 88)), "OUR WEBSITE",
                               [call("/Menu", "Enlaces", "EnlaceBoton", LINK)], RED, 34))
        page_objs.append(obj("Pagina%d" % i, [stretch()], kids))
    return dialog("Creditos", (800, 520), [
        obj("Paginas", [stretch(), {"type": "Paneles",
                                    "niveles": ["/UI/Creditos/Marco/Paginas/Pagina%d" % i
                                                for i in range(1, len(pages) + 1)]}], page_objs),
        button("Anterior", rect((0.5, 0), (-150, 28), (130, 88)), "<",
               [call("/UI/Creditos/Marco/Paginas", "Paneles", "Anterior")], GREY, 56),
        button("Siguiente", rect((0.5, 0), (150, 28), (130, 88)), ">",
               [call("/UI/Creditos/Marco/Paginas", "Paneles", "Siguiente")], GREY, 56),
        button("Cerrar", rect((1, 1), (-16, -16), (88, 88)), "X", [menu("DesactivarPanelCreditos")], GREY, 44),
    ], "Siguiente")


def salir():
    return dialog("Salir", (660, 340), [
        label("Pregunta", rect(pos=(0, 70), size=(600, 70)), "EXIT THE GAME?", 48),
        button("Si", rect(pos=(-140, -70), size=(240, 96)), "YES", [menu("Salir")], RED, 44),
        button("No", rect(pos=(140, -70), size=(240, 96)), "NO", [menu("DesactivarPanelSalir")], GREEN, 44),
    ], "No")


def ajustes():
    """The settings screen, from its template (assets/ui/settings/build_settings_panel.py)."""
    return {"name": "Ajustes", "prefab": "PanelAjustes", "active": False}


def backdrop():
    """The backdrop picture (2.4:1) at the full canvas height, centred: never distorted."""
    return {"type": "RectTransform", "anchor_min": [0.5, 0], "anchor_max": [0.5, 1], "pivot": [0.5, 0.5],
            "anchored_position": [0, 0], "size_delta": [1728, 0]}


def canvas(name, order, children, safe=True, active=True):
    o = {"name": name, "layer": "UI",
         "components": [{"type": "Canvas", "reference_resolution": [1280, 720], "match_width_or_height": 1,
                         "use_safe_area": safe, "sort_order": order}],
         "children": children}
    if not active:
        o["active"] = False
    return o


def scene():
    ui = canvas("UI", 0, [principal(), escenarios()] + [nivel(k) for k in range(1, 5)] +
                [tienda(), cabecera(), creditos(), salir(), ajustes()])
    # Back (Esc, the gamepad's back or B) closes the settings screen.
    back = [call("/UI", "VolverAtras", "Atras")]
    # The player's menu text size applies to every text of the menu.
    ui["components"] += [{"type": "TextoMenu"}, {"type": "VolverAtras", "pantallas": ["/UI/Ajustes"]},
                         {"type": "KeyBindings", "entries": [{"key": "escape", "on_down": back},
                                                             {"key": "gamepad back", "on_down": back},
                                                             {"key": "gamepad b", "on_down": back}]}]
    fondo = canvas("Fondo", -10, [obj("Imagen", [backdrop(), image(texture="fondo.png", catches=False)]),
                                  obj("Velo", [stretch(), image([0, 0, 0, 0.25], catches=False)])], safe=False)
    carga = canvas("Carga", 100, [
        obj("Imagen", [backdrop(), image(texture="fondo.png")]),
        obj("Tapa", [stretch(), image([0, 0, 0, 0], catches=True)]),  # swallows presses while loading
        obj("Velo", [stretch(), image([0, 0, 0, 0.55], catches=False)]),
        label("Texto", rect(pos=(0, 40), size=(800, 80)), "LOADING...", 60),
        obj("Pista", [rect(pos=(0, -50), size=(736, 44)), image([1, 1, 1, 0.15], radius=22, catches=False)]),
        obj("Barra", [rect(pos=(0, -50), size=(720, 28)), {"type": "Slider", "value": 0, "color": RED}]),
        label("Consejo", rect(pos=(0, -130), size=(900, 40)), "TIP: a shot to the head kills faster.", 28, TEXT_DIM),
    ], safe=False, active=False)
    carga["components"] += [{"type": "TextoMenu"}, focus()]  # no focus on the menu while it loads

    botones = ["/UI/Tienda/Fichas/Ficha%d/Comprar" % w[0] for w in WEAPONS]
    episodes = [(k, i) for k in range(1, 5) for i in range(1, EPISODES_PER_LEVEL + 1)]
    objects = [
        # The cross-scene carrier: kept from the first load of the menu on; the copy that
        # later loads bring removes itself.
        {"name": "Datos", "components": [{"type": "Datos", "Episodio": 1, "Cantidad": quantity(1), "moned": 0,
                                           # NEXT LEVEL plays the next episode with its button's quantity
                                           "cantidades": [quantity(e) for e in range(1, 4 * EPISODES_PER_LEVEL + 1)]}]},
        {"name": "ControlJuego", "components": [
            {"type": "ControlJuego", "Menu": True, "textorecompensa": "/UI/Cabecera/Monedas/Valor",
             "BotonesMenu": ["/UI/Nivel%d/Episodios/E%d" % e for e in episodes],
             "candados": ["/UI/Nivel%d/Episodios/E%d/Candado" % e for e in episodes],
             "botones": botones, "imagenCarga": "/Carga", "barra": "/Carga/Barra", "anuncio": "/Anuncio"},
            {"type": "CargarGuardar"},
            {"type": "ComprarArmas", "control": "/ControlJuego", "mensaje": "/UI/Tienda/Mensaje",
             "armas": "/UI/Tienda/Carrusel", "botones": botones},
        ]},
        {"name": "Anuncio", "components": [{"type": "Anuncio", "test": True}]},
        {"name": "Menu", "components": [
            {"type": "ControladorPaneles", "PanelMainMenu": "/UI/Principal", "niveles": "/UI/Escenarios",
             "panelShopping": "/UI/Tienda", "PanelNiveles": "/UI/Nivel1", "PanelNiveles2": "/UI/Nivel2",
             "PanelNiveles3": "/UI/Nivel3", "PanelNiveles4": "/UI/Nivel4", "PanelCreditos": "/UI/Creditos",
             "PanelSalir": "/UI/Salir"},
            {"type": "OTRO"},
            {"type": "Enlaces"},
        ]},
        {"name": "Musica", "components": [
            {"type": "AudioSource", "clip": "menu_music", "loop": True, "play_on_awake": True, "volume": 0.6,
             "spatial": False, "music": True},
            {"type": "AudioListener"},
            {"type": "ControladorSonido", "fondo": "menu_music"},
        ]},
        fondo, ui, carga,
    ]
    return {"objects": objects}


def dump(value, indent=0):
    """JSON with every list or object that fits on one line of 110 characters kept on one."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(path, header, value):
    """Writes `value` as JSON after the comment lines `header` (each line without "// ")."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join("// " + line + "\n" for line in header) + dump(value) + "\n")
    print("wrote", os.path.normpath(path))


def main():
    write(OUT, ["The main menu. Written by assets/ui/menu/build_menu_scene.py: edit that script and run it",
                "again rather than this file."], scene())


if __name__ == "__main__":
    main()
