// The weapon in hand as level data: no binding of the shipped scenes and templates names a
// weapon (the buttons and keys call the weapon holder, which passes each press on to the
// weapon drawn), and in a level each fire, aim and reload press makes one call.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "game/controls/MovBalanceo.h"
#include "platform/core/Binding.h"
#include "platform/core/Files.h"
#include "platform/core/LevelJson.h"
#include "platform/interaction/KeyBindings.h"
#include "platform/ui/Button.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kArmas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas";

struct Archivo {
    std::string nombre;
    Json doc;
};

// Takes the JSON files directly inside both folders, except scenes.json. An unreadable one fails
// the test, yet the rest are still collected. The sort gives a fixed order, as directory iteration
// promises none.
std::vector<Archivo> archivos_de_nivel() {
    std::vector<Archivo> out;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& e : fs::directory_iterator(std::string(HORDA_SOURCE_ASSETS) + "/" + folder)) {
            if (e.path().extension() != ".json" || e.path().filename() == "scenes.json") continue;
            const std::string nombre = std::string(folder) + "/" + e.path().filename().string();
            const std::optional<std::string> texto = read_text_file(e.path().string());
            if (!texto) {
                ADD_FAILURE() << "cannot read " << nombre;
                continue;
            }
            out.push_back({nombre, parse_level_json(*texto, nombre)});
        }
    std::sort(out.begin(), out.end(), [](const Archivo& a, const Archivo& b) { return a.nombre < b.nombre; });
    return out;
}

// Looks at the object's own components and not at its children, so a template counts as a weapon
// by its root alone.
bool tiene_logica_arma(const Json& o) {
    auto it = o.find("components");
    if (it == o.end() || !it->is_array()) return false;
    return std::any_of(it->begin(), it->end(), [](const Json& c) {
        return c.is_object() && c.value("type", std::string()) == "LogicaArma";
    });
}

// Names of the weapon objects: the roots of the templates that carry a LogicaArma, and the
// objects placed from those templates under any name.
std::set<std::string> nombres_de_armas(const std::vector<Archivo>& archivos) {
    // plantillas holds file stems, which "prefab" fields are matched against; nombres holds object
    // names, which binding paths are matched against. The first pass must finish before the
    // second, because a file may place a template that comes later in the list.
    std::set<std::string> plantillas, nombres;
    for (const Archivo& a : archivos)
        if (a.doc.is_object() && tiene_logica_arma(a.doc)) {
            plantillas.insert(fs::path(a.nombre).stem().string());
            nombres.insert(a.doc.value("name", std::string()));
        }
    std::vector<const Json*> pila;
    for (const Archivo& a : archivos) pila.push_back(&a.doc);
    while (!pila.empty()) {
        // j refers into archivos and not into the stack, so it stays valid after the pop and while
        // its children are pushed.
        const Json& j = *pila.back();
        pila.pop_back();
        if (j.is_object() && j.contains("prefab") && j.contains("name") && j["prefab"].is_string() &&
            plantillas.count(j["prefab"].get<std::string>()) && j["name"].is_string())
            nombres.insert(j["name"].get<std::string>());
        if (j.is_structured())
            for (const Json& x : j) pila.push_back(&x);
    }
    return nombres;
}

// Recognises a binding by its shape, whatever key it sits under. target and component must be
// strings because the test reads them as such; op only has to be present.
bool parece_binding(const Json& j) {
    return j.is_object() && j.contains("target") && j.contains("component") && j.contains("op") &&
           j["target"].is_string() && j["component"].is_string();
}

// Goes on into a binding after adding it, so one nested inside another is found too. The pointers
// aim into the document passed in, which must outlive them.
void reunir_bindings(const Json& j, std::vector<const Json*>& out) {
    if (parece_binding(j)) out.push_back(&j);
    if (j.is_structured())
        for (const Json& x : j) reunir_bindings(x, out);
}

std::vector<std::string> segmentos(const std::string& ruta) {
    std::vector<std::string> out;
    size_t i = 0;
    // Empty pieces are dropped: "/HUD/Disparar" gives nothing before its first slash, then HUD and
    // Disparar. At the last piece find returns npos, min turns that into the size, and i becomes
    // size + 1, which ends the loop.
    while (i <= ruta.size()) {
        const size_t fin = std::min(ruta.find('/', i), ruta.size());
        if (fin > i) out.push_back(ruta.substr(i, fin - i));
        i = fin + 1;
    }
    return out;
}

TEST(ArmaEnMano, NoBindingOfTheShippedLevelDataNamesAWeapon) {
    const std::vector<Archivo> archivos = archivos_de_nivel();
    const std::set<std::string> armas = nombres_de_armas(archivos);
    ASSERT_GE(armas.size(), 7u);  // the seven weapon templates were found
    ASSERT_TRUE(armas.count(LogicaArma::kPistola));
    size_t vistos = 0;
    for (const Archivo& a : archivos) {
        std::vector<const Json*> bindings;
        reunir_bindings(a.doc, bindings);
        vistos += bindings.size();
        for (const Json* b : bindings) {
            const std::string target = (*b)["target"].get<std::string>();
            const std::string component = (*b)["component"].get<std::string>();
            SCOPED_TRACE(a.nombre + ": " + target + " " + component);
            EXPECT_NE(component, "LogicaArma");
            // Whole segments are compared, so a weapon is caught at any depth of the path, while a
            // name that merely contains a weapon's name passes.
            for (const std::string& s : segmentos(target)) EXPECT_EQ(armas.count(s), 0u) << s;
        }
    }
    EXPECT_GT(vistos, 50u);  // the walk reached the HUD's and the keys' bindings
}

// The pointer shows which holder is called and the description which method. When the count is not
// one, ASSERT_EQ leaves only this helper: bindings[0] is not read from an empty list, and the
// calling test goes on to its next control.
void expect_una_llamada_al_portador(const std::vector<Binding>& bindings, const ControladorDeArmas* portador,
                                    const char* op) {
    SCOPED_TRACE(op);
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].target.get(), portador);
    EXPECT_EQ(bindings[0].description, std::string(kArmas) + " ControladorDeArmas." + op);
}

// Returns the first match as a reference into teclado. With no match the test fails and the first
// entry only serves as something to refer to, so entries must not be empty.
const KeyBinding& entrada(const KeyBindings& teclado, const std::string& accion) {
    for (const KeyBinding& e : teclado.entries)
        if (e.source == KeyBinding::Source::Action && e.action == accion) return e;
    ADD_FAILURE() << "no key entry for " << accion;
    return teclado.entries.front();
}

// In a level, the HUD's buttons and the keys call the holder once per edge, and a press
// reaches the weapon drawn at the start (the pistol) only.
TEST(ArmaEnMano, InALevelEachPressIsOneCallThatReachesTheWeaponDrawn) {
    TestWorld tw;
    tw.load("Nivel1");
    tw.frames(2);
    ASSERT_EQ(tw.errors(), "");
    auto* portador = tw.get<ControladorDeArmas>(kArmas);
    expect_una_llamada_al_portador(tw.get<Button>("/HUD/Disparar")->on_press, portador, "BotonApretado");
    expect_una_llamada_al_portador(tw.get<Button>("/HUD/Disparar")->on_release, portador, "BotonSuelto");
    expect_una_llamada_al_portador(tw.get<Button>("/HUD/Apuntar")->on_click, portador, "BotonApretadoADS");
    expect_una_llamada_al_portador(tw.get<Button>("/HUD/Recargar")->on_click, portador, "RevisarRecargar");
    const auto* teclado = tw.get<KeyBindings>("/Teclado");
    expect_una_llamada_al_portador(entrada(*teclado, "disparar").on_down, portador, "BotonApretado");
    expect_una_llamada_al_portador(entrada(*teclado, "disparar").on_up, portador, "BotonSuelto");
    expect_una_llamada_al_portador(entrada(*teclado, "apuntar").on_down, portador, "BotonApretadoADS");
    expect_una_llamada_al_portador(entrada(*teclado, "apuntar").on_up, portador, "BotonSueltoADS");

    LogicaArma* pistola = portador->arma_en_mano();
    ASSERT_NE(pistola, nullptr);
    EXPECT_EQ(pistola->object().name(), LogicaArma::kPistola);
    // Every weapon starts from the same round count, and no frame runs between the presses and the
    // checks, so the flags show just what the calls set.
    for (auto& a : portador->armas) a->balasEnCartucho = 1;
    for (const Binding& b : tw.get<Button>("/HUD/Disparar")->on_press) b.invoke();
    for (const Binding& b : tw.get<Button>("/HUD/Apuntar")->on_click) b.invoke();
    for (const Binding& b : tw.get<Button>("/HUD/Recargar")->on_click) b.invoke();
    for (auto& a : portador->armas) {
        SCOPED_TRACE(a->object().name());
        // Each flag is compared with this value, so one check covers both sides: set on the
        // pistol, clear on the other weapons.
        const bool en_mano = a.get() == pistola;
        EXPECT_EQ(a->disparoAuto, en_mano);
        EXPECT_EQ(a->estaADS, en_mano);
        EXPECT_EQ(a->recargando, en_mano);
    }
    EXPECT_EQ(tw.errors(), "");
}

// The bob carries every weapon: whichever is in hand, its aim stills the bob (it keeps its
// height), and the bob goes back to its rest once that weapon stops aiming.
TEST(ArmaEnMano, TheBobStandsStillWhileTheWeaponInHandAims) {
    TestWorld tw;
    tw.load("Nivel1");
    tw.frames(2);
    ASSERT_EQ(tw.errors(), "");
    auto* portador = tw.get<ControladorDeArmas>(kArmas);
    auto* bob = tw.get<MovBalanceo>("/Player3/Cabeza/FirstPersonCharacter/Balanceo");
    ASSERT_NE(bob, nullptr);
    LogicaArma* pistola = portador->armas[0].get();
    LogicaArma* rifle = portador->armas[1].get();
    // Swaps the weapons by their active state alone, without calling the holder; the assertion
    // below confirms that it takes the active rifle as the weapon in hand.
    pistola->object().set_active(false);
    rifle->object().set_active(true);
    ASSERT_EQ(portador->arma_en_mano(), rifle);

    // A height off the rest position, so that a bob standing still can be told from one that went
    // back to midpoint.
    const float aparte = bob->midpoint + 0.05f;
    auto altura = [&] { return bob->object().local_position().y; };
    auto poner = [&](float y) {
        Vec3 p = bob->object().local_position();
        p.y = y;
        bob->object().set_local_position(p);
    };
    rifle->estaADS = true;
    poner(aparte);
    tw.frames(1);
    EXPECT_FLOAT_EQ(altura(), aparte) << "the rifle in hand aims: the bob keeps its height";
    // The height is not set again, so a single frame has to bring the bob from aparte to midpoint.
    // Together with the step before, this rules out both a bob that never moves and one that
    // ignores the aim.
    rifle->estaADS = false;
    tw.frames(1);
    EXPECT_FLOAT_EQ(altura(), bob->midpoint) << "standing still and not aiming: back at rest";
}

}  // namespace
}  // namespace horda::test
