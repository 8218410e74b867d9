/*
 * Keeps the player's progress (coins, unlocked levels, bought weapon codes) in static state that
 * outlives the scenes, and drives the moves between the menu and the levels. on_create finds the
 * companions, then on_start branches on the scene name: the menu saves, refreshes its buttons and
 * collects pending coins, while a level shows its weapon icons. Pending coins wait in Datos::moned
 * until CobrarPendientes moves them into Monedas. CambiarNivel records the requested level and
 * hands it to ClickCarga, which starts the loading routine. Saving is delegated to the
 * CargarGuardar on the same object.
 */
#include "game/flow/ControlJuego.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "game/ads/Anuncio.h"
#include "game/flow/CargarGuardar.h"
#include "game/flow/ComprarArmas.h"
#include "game/flow/Datos.h"
#include "game/flow/OptionalField.h"
#include "game/player/LogicaJugador.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Format.h"

using namespace horda;

int ControlJuego::nivelesDesbloqueados = 0;
int ControlJuego::Monedas = 0;
int ControlJuego::ContadordeArma = 0;
int ControlJuego::recibirNivel = 0;
// A slot holding 0 is empty. The optional itself can also be empty, which means there is no list
// at all, so readers test it before looking at slots.
std::optional<std::vector<int>> ControlJuego::ArmasCompradas = std::vector<int>(ControlJuego::kSlots, 0);
Ref<ControlJuego> ControlJuego::controlador;

namespace {
void set_shown(const Ref<SceneObject>& o, bool shown) {
    if (o) o->set_active(shown);
}
// Coin sums saturate at the limits of the 32-bit integers the progress file stores: a
// reward on top of a near-full purse stays at the maximum instead of turning negative.
int suma(int a, long long b) {
    // b is a long long, so the sum is made in 64 bits and cannot wrap before the clamp: 2147483600
    // + 100 gives 2147483647.
    return static_cast<int>(std::clamp<long long>(a + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
template <class T>
T* at(const std::vector<Ref<T>>& list, long i) {
    // An index outside the list gives null just like an unset entry, so callers need a single
    // test.
    return i >= 0 && i < static_cast<long>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}
}  // namespace

void ControlJuego::reset_static_state() {
    nivelesDesbloqueados = 0;
    Monedas = 0;
    ContadordeArma = 0;
    recibirNivel = 0;
    ArmasCompradas = std::vector<int>(kSlots, 0);
    controlador.reset();
    Anuncio::reset_static_state();  // a coin advert under way belongs to the run too
}

bool ControlJuego::ArmaComprada(int codigo) {
    // Code 0 counts as owned even when the list is absent, so this test has to come before the
    // list is looked at.
    if (codigo == 0) return true;
    if (!ArmasCompradas) return false;
    return std::find(ArmasCompradas->begin(), ArmasCompradas->end(), codigo) != ArmasCompradas->end();
}

// An absent list, an index past its end and an empty slot all read as 0, which callers skip as no
// weapon.
int ControlJuego::codigo_en(size_t i) {
    return ArmasCompradas && i < ArmasCompradas->size() ? (*ArmasCompradas)[i] : 0;
}

void ControlJuego::on_create() {
    // The first instance to find controlador empty takes it. Another one asks for its own
    // destruction, yet still runs the lookups below.
    if (!controlador) controlador = this;
    else world().destroy(this);
    cargarYGuardar = object().get_component<CargarGuardar>();
    datos = Datos::find_carrier(world());
    comprar = object().get_component<ComprarArmas>();
}

void ControlJuego::on_start() {
    if (world().active_scene_name() == "MainMenu") {
        guardar();
        ActualizarBotones();
        mostrar_monedas();
        time().set_scale(1);
        if (!comprar) throw ComponentError("El objeto ControlJuego no tiene componente ComprarArmas");
        comprar->RecibirDatsoArmas(ArmasCompradas);
        comprar->RecibirContador(ContadordeArma);
        MostrarArmasCompardas();
        // This comes after the buttons and the shop are set up, and throws when there is no Datos.
        // If coins were pending it saves again, since the save at the top was requested without
        // them.
        LlenarMonedas();
    } else {
        MostrarIconos();
        SceneObject* p = world().find("Player3");
        player = p ? p->get_component<LogicaJugador>() : nullptr;
        if (AnuncioVideo) {
            if (!anuncio) throw ComponentError("ControlJuego no tiene anuncio");
            anuncio->MostrarVideoNormal();
        }
    }
}

void ControlJuego::mostrar_monedas() {
    if (textorecompensa) textorecompensa->text = format_int(Monedas);
}

void ControlJuego::guardar() {
    if (!cargarYGuardar) throw ComponentError("El objeto ControlJuego no tiene componente CargarGuardar");
    cargarYGuardar->Guardar();
}

void ControlJuego::ActualizarBotones() {
    // Past the last episode there is no further button: every button there is opens.
    const long last = std::max(BotonesMenu.size(), candados.size());
    // The bound is inclusive: with 0 levels unlocked entry 0 is still opened, with 2 entries 0 to
    // 2 are. The two lists may differ in length, so each is checked on its own.
    for (long i = 0; i <= nivelesDesbloqueados && i < last; ++i) {
        if (i < static_cast<long>(candados.size())) set_shown(candados[static_cast<size_t>(i)], false);
        if (Button* b = at(BotonesMenu, i)) b->interactable = true;
    }
}

void ControlJuego::MostrarArmasCompardas() {
    if (!ArmasCompradas) return;
    for (size_t i = 0; i < botones.size(); ++i) {
        // The slot gives the code and the code gives the button: a 3 in slot 0 hides botones[2].
        // Codes outside 1 to botones.size() are skipped.
        const int c = codigo_en(i);
        if (c >= 1 && c <= static_cast<int>(botones.size()))
            set_shown(botones[static_cast<size_t>(c - 1)], false);
    }
}

void ControlJuego::LlenarMonedas() {
    if (!datos) throw ComponentError("No se encontro el objeto Datos");
    CobrarPendientes();
    mostrar_monedas();
}

// Moves the coins pending in Datos into the purse and returns how many there were, 0 when there is
// no Datos or nothing to collect.
int ControlJuego::CobrarPendientes() {
    if (!datos || datos->moned == 0) return 0;
    const int pendientes = datos->moned;
    Monedas = suma(Monedas, pendientes);
    // Must be cleared before the save and along with the credit: monedas_con_pendientes adds moned
    // to Monedas, so a leftover would count the same coins twice.
    datos->moned = 0;
    // Saved at once, so a run that ends right after keeps them too.
    if (cargarYGuardar) cargarYGuardar->Guardar();
    return pendientes;
}

// Only computes the total for the save made on pause and quit; neither the purse nor the pending
// coins change. A Datos about to be destroyed is not counted.
int ControlJuego::monedas_con_pendientes() {
    const Datos* d = Datos::datos.get();
    return d && !d->pending_destroy() ? suma(Monedas, d->moned) : Monedas;
}

void ControlJuego::MostrarIconos() {
    for (size_t i = 0; i < IconosArmas.size(); ++i) {
        const int c = codigo_en(i);
        if (c < 1 || c > static_cast<int>(IconosArmas.size())) continue;
        // The images may be fewer than the buttons, so they have their own bound; a code past it
        // still enables its button.
        if (static_cast<size_t>(c) <= ImagenesArmas.size())
            set_shown(ImagenesArmas[static_cast<size_t>(c - 1)], false);
        if (Button* b = at(IconosArmas, c - 1)) b->interactable = true;
    }
}

// Changes only the sum in memory: unlike restarmonedas, it neither redraws the label nor saves.
void ControlJuego::SumarMonedas(int money) { Monedas = suma(Monedas, money); }

void ControlJuego::restarmonedas(int money) {
    // Widened before the sign changes, because negating the lowest int would overflow in 32 bits.
    Monedas = suma(Monedas, -static_cast<long long>(money));
    mostrar_monedas();
    guardar();
}

void ControlJuego::EnviarDa() {
    if (!datos) throw ComponentError("No se encontro el objeto Datos");
    datos->moned = 1000;
    Monedas = suma(Monedas, datos->moned);
    mostrar_monedas();
    log("moneiii" + format_int(Monedas) + "++");
    guardar();
}

void ControlJuego::Recompensar() {
    if (numero != 1) return;
    EnviarDa();
    // EnviarDa has already credited these 1000 coins, so clearing them keeps CobrarPendientes from
    // paying them again. datos is set here, since EnviarDa throws without it.
    datos->moned = 0;
}

void ControlJuego::RewardRecompensa() {
    if (numero != 1) return;
    if (world().active_scene_name() == "MainMenu") {
        EnviarDa();
        datos->moned = 0;
    } else {
        // Within a level the purse is not touched here; the reward is left to the player's
        // enviarDatos.
        LogicaJugador* jugador = LogicaJugador::controlPlayer.get();
        if (!jugador) throw ComponentError("No hay LogicaJugador para duplicar la recompensa");
        jugador->enviarDatos();
    }
}

// numero is the gate of both reward methods: they do nothing unless it is 1.
void ControlJuego::RecibirRestringir(int num) { numero = num; }

void ControlJuego::RecibirCodigos(const std::vector<int>& codigos, int contador) {
    // An absent list becomes an empty one first, so the loop can grow it slot by slot; slots past
    // the end of codigos keep their value.
    if (!ArmasCompradas) ArmasCompradas.emplace();
    for (size_t i = 0; i < codigos.size(); ++i) {
        if (i >= ArmasCompradas->size()) ArmasCompradas->resize(i + 1, 0);
        (*ArmasCompradas)[i] = codigos[i];
        log("Armas " + format_int(codigos[i]));
        // Count and save belong to the loop, so an empty codigos changes neither. The repeated
        // requests end in one write per frame, and the last of them holds the full list.
        ContadordeArma = contador;
        guardar();
    }
}

void ControlJuego::DesbloquearNivel() {
    if (!datos) throw ComponentError("No se encontro el objeto Datos");
    // Only a new furthest episode counts: with 2 unlocked and Episodio 3, the unlocked count
    // becomes 3 and Datos goes on to 4. Replaying an earlier one changes nothing. No save is made
    // here; the menu's on_start makes it.
    if (nivelesDesbloqueados < datos->Episodio) {
        nivelesDesbloqueados = datos->Episodio;
        datos->pasar_a_episodio(datos->Episodio + 1);
    }
    if (siguiente) {
        // The level being played (also one opened without the menu, where no level was
        // requested yet).
        CambiarNivel(nivel_en_juego());
        siguiente = false;
    } else {
        CambiarNivel(0);
    }
}

void ControlJuego::SiguienteNivel() {
    // DesbloquearNivel reads this flag to load a level instead of the menu, then clears it.
    siguiente = true;
    DesbloquearNivel();
}

void ControlJuego::VolverAlMenu() { CambiarNivel(0); }

// Takes the number from the scene's name: "Nivel12" gives 12. The digits must reach the end of the
// name and be above 0, so "Nivel2b" or "Nivel0" falls back to the last level requested.
int ControlJuego::nivel_en_juego() const {
    const std::string escena = world().active_scene_name();
    const std::string prefijo = "Nivel";
    if (escena.size() > prefijo.size() && escena.compare(0, prefijo.size(), prefijo) == 0) {
        int n = 0;
        const char* begin = escena.data() + prefijo.size();
        const char* end = escena.data() + escena.size();
        const auto [p, ec] = std::from_chars(begin, end, n);
        if (ec == std::errc() && p == end && n > 0) return n;
    }
    return recibirNivel;
}

void ControlJuego::Reintentar() { CambiarNivel(nivel_en_juego()); }

void ControlJuego::CambiarNivel(int nivel) {
    recibirNivel = nivel;
    if (nivel != 0) {
        ClickCarga(nivel);
        return;
    }
    time().set_scale(1);
    // Our loader keeps only the later of two requests made in one frame: the
    // asynchronous load below replaces this one and the menu loads once.
    world().request_load("MainMenu");
    ClickCarga(0);
}

// Shows the loading image, starts the load and puts the listener volume back to full. Called
// directly, it leaves recibirNivel as it was; CambiarNivel is what records the level.
void ControlJuego::ClickCarga(int nivel) {
    set_shown(imagenCarga, true);
    start_routine(loadlevelSlider(nivel));
    if (AudioSystem* audio = world().system<AudioSystem>()) audio->set_listener_volume(1.0f);
}

Routine ControlJuego::loadlevelSlider(int nivel) {
    std::string escena;
    if (nivel != 0) {
        escena = "Nivel" + format_int(nivel);
    } else {
        time().set_scale(1);
        escena = "MainMenu";
    }
    syno = world().load_scene_async(escena);
    // Each pass gives control back until the next frame, so the game keeps running and the bar
    // follows the progress. The failed flag is read only once done is set.
    while (!syno->done) {
        if (barra) barra->value = syno->progress;
        co_await next_frame();
    }
    // A scene that cannot be loaded (the engine logged why) leaves the player where
    // they are, not behind a loading image that never goes away.
    if (syno->failed) set_shown(imagenCarga, false);
}

void ControlJuego::register_type(Registry& r) {
    // cargarYGuardar, datos, comprar and player are not registered: on_create and on_start look
    // them up.
    r.component<ControlJuego>("ControlJuego")
        .field("Menu", &ControlJuego::Menu)
        .field("botones", &ControlJuego::botones)
        .field("IconosArmas", &ControlJuego::IconosArmas)
        .field("ImagenesArmas", &ControlJuego::ImagenesArmas)
        .field("textorecompensa", &ControlJuego::textorecompensa)
        .field("NivelActual", &ControlJuego::NivelActual)
        .field("BotonesMenu", &ControlJuego::BotonesMenu)
        .field("candados", &ControlJuego::candados)
        .field("imagenCarga", &ControlJuego::imagenCarga)
        .field("barra", &ControlJuego::barra)
        .field("nivelEpisodio", &ControlJuego::nivelEpisodio)
        .field("CodigoPanelNivel", &ControlJuego::CodigoPanelNivel)
        .field("siguiente", &ControlJuego::siguiente)
        .field("factor", &ControlJuego::factor)
        .field("numero", &ControlJuego::numero)
        .field("anuncio", &ControlJuego::anuncio)
        .field("AnuncioVideo", &ControlJuego::AnuncioVideo)
        .static_field("nivelesDesbloqueados", &ControlJuego::nivelesDesbloqueados)
        .static_field("Monedas", &ControlJuego::Monedas)
        .static_field("ContadordeArma", &ControlJuego::ContadordeArma)
        .static_field("recibirNivel", &ControlJuego::recibirNivel)
        .static_field("ArmasCompradas", &ControlJuego::ArmasCompradas)
        .op("ClickCarga", &ControlJuego::ClickCarga)
        .op("SumarMonedas", &ControlJuego::SumarMonedas)
        .op("LlenarMonedas", &ControlJuego::LlenarMonedas)
        .op("EnviarDa", &ControlJuego::EnviarDa)
        .op("Recompensar", &ControlJuego::Recompensar)
        .op("RewardRecompensa", &ControlJuego::RewardRecompensa)
        .op("restarmonedas", &ControlJuego::restarmonedas)
        .op("RecibirRestringir", &ControlJuego::RecibirRestringir)
        .op("MostrarIconos", &ControlJuego::MostrarIconos)
        .op("DesbloquearNivel", &ControlJuego::DesbloquearNivel)
        .op("SiguienteNivel", &ControlJuego::SiguienteNivel)
        .op("ActualizarBotones", &ControlJuego::ActualizarBotones)
        .op("VolverAlMenu", &ControlJuego::VolverAlMenu)
        .op("Reintentar", &ControlJuego::Reintentar)
        .op("MostrarArmasCompardas", &ControlJuego::MostrarArmasCompardas)
        .op("CambiarNivel", &ControlJuego::CambiarNivel);
}
