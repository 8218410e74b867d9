#pragma once
// The settings screen driven through the console in a whole game: presses on its rows, its
// pages, the pause panel around it, and the view's turn for a drag or a mouse move.
#include <sstream>
#include <string>

#include "platform/core/Math.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {

inline const std::string kCamara = "/Player3/Cabeza/FirstPersonCharacter";
inline const std::string kMenuAjustes = "/UI/Ajustes";
inline const std::string kPausaAjustes = "/HUD/PanelPausa/Ajustes";

class AjustesPorConsola : public JuegoPorConsola {
protected:
    // Presses a row's "+" (direccion > 0) or "-" `veces` times on the screen at `panel`.
    void pulsar(const std::string& panel, const std::string& fila, int direccion, int veces = 1) {
        for (int i = 0; i < veces; ++i) {
            run("click " + panel + "/Marco/" + fila + (direccion > 0 ? "/Mas" : "/Menos"));
            run("frames 1");
        }
    }
    void pagina(const std::string& panel, const std::string& nombre) {
        run("click " + panel + "/Marco/Pestana" + nombre);
        run("frames 1");
    }
    Vec2 vista() {
        std::istringstream in(run("transform " + kCamara));
        float x, y, z, pitch, yaw;
        in >> x >> y >> z >> pitch >> yaw;
        return {yaw, pitch};
    }
    // The view's turn (yaw, pitch) for a drag of `d` pixels by a finger over the view.
    Vec2 giro_por_dedo(Vec2 d) {
        const Vec2 p(0.7f * tw->world().app().screen_width, 0.3f * tw->world().app().screen_height);
        run("touch down 1 " + xy(p));
        run("frames 1");
        const Vec2 antes = vista();
        run("touch move 1 " + xy(p + d));
        run("frames 1");
        const Vec2 despues = vista();
        run("touch up 1 " + xy(p + d));
        run("frames 1");
        return {delta_angle(antes.x, despues.x), despues.y - antes.y};
    }
    Vec2 giro_por_raton(Vec2 d) {
        const Vec2 antes = vista();
        run("mouse move " + xy(d));
        run("frames 1");
        const Vec2 despues = vista();
        return {delta_angle(antes.x, despues.x), despues.y - antes.y};
    }
    // Pause, open the settings, run `cambios`, close them and resume.
    template <class F>
    void en_pausa(F cambios) {
        ajustes_en_pausa();
        EXPECT_EQ(run("active " + kPausaAjustes), "true");
        cambios();
        run("click " + kPausaAjustes + "/Marco/Cerrar");
        run("click /HUD/PanelPausa/Continuar");
        run("frames 2");
    }
    static std::string xy(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
};

}  // namespace horda::test
