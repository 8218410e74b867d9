#pragma once
// The player's settings, as the settings file "ajustes.json" holds them (beside the
// progress file, never inside it). Every adjustable value is one row of `Ajustes::tabla()`:
// the file reader, the writer and the settings screen all go through it.
//
// The file is a JSON object of these keys (defaults in brackets); a missing key keeps its
// default, and a value of the wrong type, not finite or out of range gives the default with
// a log line, as does a file that is not a JSON object, holds more than kMaxBytes or nests
// deeper than level data may (then every key is the default):
//   "volumen_musica" [1], "volumen_efectos" [1]           0..1
//   "toque_x" [1], "toque_y" [1], "raton_x" [1], "raton_y" [1], "mando_x" [1], "mando_y" [1]
//                                                          0.1..5, look speed multipliers
//   "apuntando" [1]                                        0.1..2, look speed while aiming
//   "invertir_y" [false]                                   pointer up looks down
//   "giroscopio" [false]                                   gyro aim (phone or gamepad gyroscope)
//   "giro_x" [1], "giro_y" [1]                             0.1..5, gyro look speed multipliers
//   "asistencia_toque" [true], "asistencia_mando" [true]   aim assist for touch look, for the gamepad stick
//   "vibracion" [true]                                     rumble on damage, blasts nearby and kills
//   "fps" [0]                                              0 (the game's start rate), 30, 60
//   "escala_render" [1]                                    0.5..1, the 3D view's size (the HUD stays sharp)
//   "zurdo" [false]                                        left-handed HUD: stick right, buttons left
//   "tamano_botones" [1]                                   0.75..1.2, the HUD buttons' size
//   "opacidad_botones" [1]                                 0.3..1, the HUD buttons' opacity
//   "tamano_texto" [1]                                     0.8..1.5, the HUD's text size
//   "mira_contraste" [false]                               a bright, opaque crosshair
//   "calidad" [1]                                          0 LOW, 1 MEDIUM (a phone's), 2 HIGH: particles,
//   draw distance "tamano_texto_menu" [1]                                0.8..1.5, the menus' and panels'
//   text size "disparo_automatico" [false]                           fire attempts while a zombie is under
//   the crosshair "recarga_automatica" [false]                           fire on an empty magazine with a
//   reserve reloads "primera_partida_vista" [false]                        the controls were shown once
//   "disposicion_hud" [{}]                                 the layout editor's HUD layouts
//   (DisposicionesHUD.h) "controles" {}                                         the player's key and gamepad
//   bindings (Controles.h)
#include <string>
#include <vector>

#include "game/settings/Controles.h"
#include "game/settings/DisposicionesHUD.h"

struct Ajustes {
    float volumen_musica = 1;
    float volumen_efectos = 1;
    float toque_x = 1;
    float toque_y = 1;
    float raton_x = 1;
    float raton_y = 1;
    float mando_x = 1;
    float mando_y = 1;
    float apuntando = 1;
    bool invertir_y = false;
    bool giroscopio = false;
    float giro_x = 1;
    float giro_y = 1;
    bool asistencia_toque = true;
    bool asistencia_mando = true;
    bool vibracion = true;
    int fps = 0;
    float escala_render = 1;
    bool zurdo = false;
    float tamano_botones = 1;
    float opacidad_botones = 1;
    float tamano_texto = 1;
    bool mira_contraste = false;
    int calidad = 1;
    float tamano_texto_menu = 1;
    bool disparo_automatico = false;
    bool recarga_automatica = false;
    bool primera_partida_vista = false;
    DisposicionesHUD disposicion_hud;
    Controles controles;

    // One adjustable value: a number in [minimo, maximo] changed by `paso` on the screen,
    // a switch, or one of a few whole numbers (`opciones`; the screen steps through them).
    // Whole numbers with `nombres` are named choices, all of them choosable; without, the
    // first means "not chosen yet".
    struct Fila {
        const char* clave = "";
        float Ajustes::*real = nullptr;
        bool Ajustes::*interruptor = nullptr;
        int Ajustes::*entero = nullptr;
        float minimo = 0, maximo = 1, paso = 0.1f;
        std::vector<int> opciones;
        std::vector<const char*> nombres;
    };
    static const std::vector<Fila>& tabla();
    static const Fila* fila(const std::string& clave);

    static constexpr const char* kArchivo = "ajustes.json";
    // The largest settings file read (the game writes a few kilobytes).
    static constexpr size_t kMaxBytes = size_t{1} << 20;

    // Reads the file's text through the level data's JSON gate (comments allowed, nesting
    // at most kMaxLevelJsonDepth deep) after checking it holds at most kMaxBytes; each
    // refused value (or the whole text) adds a line to `avisos`, quoting at most
    // aviso_ajustes::kMaxCita bytes of it. `legible`, when given, says whether the text
    // was a JSON object (false: refused whole, every value its default).
    static Ajustes leer(const std::string& texto, std::vector<std::string>& avisos, bool* legible = nullptr);
    std::string escribir() const;

    // The screen's steps: `direccion` +1 or -1; a switch flips either way. False for an
    // unknown key.
    bool cambiar(const std::string& clave, int direccion);
    // The value as the screen shows it: "80%", "1.5x", "ON"/"OFF", "60".
    std::string mostrar(const std::string& clave) const;

    bool operator==(const Ajustes&) const = default;
};
