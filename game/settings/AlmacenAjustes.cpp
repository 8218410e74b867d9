/*
 * Loads the settings into `ajustes_` at construction, then carries each change to the engine and
 * to disk. `cambiar` is the entry for a change: it stores the new values, raises `version_`, sets
 * `pendiente_` and calls `aplicar`. The write comes later, when `end_frame`, a pause or the quit
 * reaches `guardar`, so several changes within a frame cost one write. Construction does not touch
 * the engine systems, so `aplicar` has to be called once afterwards.
 */
#include "game/settings/AlmacenAjustes.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Files.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"

using namespace horda;

AlmacenAjustes::AlmacenAjustes(World& world) : world_(world), ruta_(world.app().data_dir + "/" + kArchivo) {
    // Read once per world, here: every reader of the settings asks this store.
    Files& files = world_.files();
    if (!files.exists(ruta_)) {
        // An empty `que` returns without a log line: nothing is at the path, as on a first run.
        if (const std::string que = files.not_a_file(ruta_); !que.empty())
            world_.log().error("el archivo de ajustes " + ruta_ + " no es un archivo (" + que +
                               "): se usan los valores por defecto y el proximo cambio lo reemplaza");
        return;
    }
    std::string error;
    const auto bytes = files.read_at_most(ruta_, Ajustes::kMaxBytes, error);
    if (!bytes) {
        world_.log().error("no se pudieron leer los ajustes de " + ruta_ + " (" + error +
                           "): se usan los valores por defecto");
        // Too large to copy whole: it is moved aside, so the next change does not replace it.
        std::error_code ec;
        // A read can fail for other reasons, so the size decides: a file over 1048576 bytes is
        // moved, and one of permitted or unknown size stays in place.
        const auto tamano = std::filesystem::file_size(ruta_, ec);
        if (!ec && tamano > Ajustes::kMaxBytes) apartar_ilegible(nullptr);
        return;
    }
    std::vector<std::string> avisos;
    bool legible = false;
    ajustes_ = Ajustes::leer(std::string(bytes->begin(), bytes->end()), avisos, &legible);
    for (const std::string& a : avisos) world_.log().error(ruta_ + ": " + a);
    if (!legible) apartar_ilegible(&*bytes);
}

void AlmacenAjustes::apartar_ilegible(const std::vector<unsigned char>* bytes) {
    // As the progress file: the next save replaces the refused file, so what it held is kept
    // beside it (the newest one only), to be looked at or mended by hand.
    const std::string copia = ruta_ + ".unreadable";
    std::string error;
    if (bytes) {
        error = world_.files().write_atomic(copia, *bytes);
    } else {
        std::error_code ec;
        std::filesystem::rename(ruta_, copia, ec);
        if (ec) error = ec.message();
    }
    if (error.empty()) world_.log().error("copia del archivo de ajustes ilegible guardada en " + copia);
    else world_.log().error("no se pudo guardar la copia del archivo de ajustes ilegible: " + error);
}

AlmacenAjustes& AlmacenAjustes::of(World& world) {
    if (auto* s = world.system<AlmacenAjustes>()) return *s;
    throw std::logic_error("this world has no settings store: it was made without the game's services");
}

void AlmacenAjustes::cambiar(const Ajustes& nuevos) {
    // An identical set must not raise `version_` or cause a write.
    if (nuevos == ajustes_) return;
    // Compared before `ajustes_` is overwritten. Going from 60 to 0 counts as a change too, and
    // `fps()` then gives 30.
    const bool fps_elegido = nuevos.fps != ajustes_.fps;
    ajustes_ = nuevos;
    ++version_;
    pendiente_ = true;
    fallo_ = false;
    aplicar();
    if (fps_elegido) world_.app().target_frame_rate = fps();
}

void AlmacenAjustes::aplicar() {
    if (auto* audio = world_.system<AudioSystem>())
        audio->set_group_volumes(ajustes_.volumen_musica, ajustes_.volumen_efectos);
    if (auto* render = world_.system<RenderSystem>()) {
        render->set_scene_scale(ajustes_.escala_render);
        // The clamp keeps the cast within 0 to 2 even for a value set in code rather than read
        // from the file.
        render->set_quality(static_cast<RenderQuality>(std::clamp(ajustes_.calidad, 0, 2)));
    }
    if (auto* input = world_.system<InputSystem>()) {
        // One sign serves mouse, gamepad and gyro: with `raton_y` 1.5 and inversion on, the mouse
        // gets -1.5.
        const float y = ajustes_.invertir_y ? -1.0f : 1.0f;
        input->input().set_look_scale(Vec2(ajustes_.raton_x, ajustes_.raton_y * y),
                                      Vec2(ajustes_.mando_x, ajustes_.mando_y * y));
        input->input().set_gyro_look(ajustes_.giroscopio, Vec2(ajustes_.giro_x, ajustes_.giro_y * y));
        input->set_gyro_enabled(ajustes_.giroscopio);
        aplicar_controles(*input);
    }
}

void AlmacenAjustes::aplicar_controles(InputSystem& input) const {
    const Controles& c = ajustes_.controles;
    const auto& acciones = Controles::acciones();
    for (size_t i = 0; i < acciones.size(); ++i)
        input.set_action_controls(acciones[i].nombre, {c.teclas[i], c.mandos[i]});
    // Walking is an axis of the input manager; the arrows stay beside the player's keys.
    const auto tecla = [&](const char* accion) { return c.teclas[Controles::indice(accion)]; };
    // The names must exist in `Controles::acciones()`, since `indice` gives -1 for others and the
    // result is used directly as an index.
    input.input().set_axis_keys("Horizontal", {tecla("izquierda"), "left"}, {tecla("derecha"), "right"});
    input.input().set_axis_keys("Vertical", {tecla("atras"), "down"}, {tecla("adelante"), "up"});
}

void AlmacenAjustes::guardar() {
    if (!pendiente_) return;
    const std::string texto = ajustes_.escribir();
    const std::string error =
        world_.files().write_atomic(ruta_, std::vector<unsigned char>(texto.begin(), texto.end()));
    // `pendiente_` stays true on failure, so a later pause or quit still has something to write.
    if (!error.empty()) {
        world_.log().error("no se pudieron guardar los ajustes en " + ruta_ + ": " + error);
        fallo_ = true;
        return;
    }
    pendiente_ = false;
}

void AlmacenAjustes::end_frame(World&) {
    // Without this check a disk that refuses writes would be tried, and logged, every frame.
    if (!fallo_) guardar();
}

void AlmacenAjustes::app_paused(World&, bool paused) {
    if (paused) guardar();
}

void AlmacenAjustes::app_quitting(World&) { guardar(); }
