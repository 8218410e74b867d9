#pragma once
// The world's settings: read from "ajustes.json" in the data directory when the world is
// made (install_game_services), applied to the engine at once and after every change (look speeds, gyro aim
// and the player's controls to the input system, volumes to the sound, the render scale and the quality
// preset to the renderer, the frame rate once the player chose one), and written at the end of a frame that
// changed them, through Files::write_atomic (temporary file, flush, rename) as the progress file is. A file
// that cannot be read or holds bad values loads as defaults with a log line per refusal; a file refused whole
// (no JSON object, nested too deep, larger than Ajustes::kMaxBytes) is kept beside it as
// "ajustes.json.unreadable" before a change replaces it; something other than a file at
// the path (a directory, a pipe, a link to nothing or a link loop) is logged and taken
// as no file. A failed write is logged and tried again at the next change, pause or quit.
#include <string>
#include <vector>

#include "game/settings/Ajustes.h"
#include "platform/core/System.h"

namespace horda {
class InputSystem;
class World;
}  // namespace horda

class AlmacenAjustes final : public horda::System {
public:
    static constexpr const char* kArchivo = Ajustes::kArchivo;
    // The game's frame rate until the player chooses one.
    static constexpr int kFpsInicial = 30;

    // Reads the file; `aplicar` then pushes what it read into the engine.
    explicit AlmacenAjustes(horda::World& world);
    // The world's store. Throws std::logic_error in a world made without the game's services.
    static AlmacenAjustes& of(horda::World& world);

    const Ajustes& ajustes() const { return ajustes_; }
    // Replaces the settings: applied now, written at the end of the frame.
    void cambiar(const Ajustes& nuevos);
    // The frame rate to run at: the player's choice, or kFpsInicial.
    int fps() const { return ajustes_.fps > 0 ? ajustes_.fps : kFpsInicial; }
    const std::string& ruta() const { return ruta_; }
    bool pendiente() const { return pendiente_; }
    // Counts the changes: readers that apply the settings compare it with what they applied.
    long long version() const { return version_; }

    // Pushes the settings into the engine's systems.
    void aplicar();

    // ---- System ----
    void end_frame(horda::World&) override;  // writes a change of this frame
    void app_paused(horda::World&, bool paused) override;
    void app_quitting(horda::World&) override;

private:
    void guardar();
    // Keeps the refused file as ajustes.json.unreadable: a copy of `bytes`, or (null: too
    // large to read) the file itself moved there.
    void apartar_ilegible(const std::vector<unsigned char>* bytes);
    // The bindings to the input system's actions and walking axes.
    void aplicar_controles(horda::InputSystem& input) const;

    horda::World& world_;
    std::string ruta_;
    Ajustes ajustes_;
    bool pendiente_ = false;
    long long version_ = 0;
    bool fallo_ = false;  // the last write failed: wait for the next change, pause or quit
};
