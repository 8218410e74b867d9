#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class CargarGuardar;
class ComprarArmas;
class Datos;
class Anuncio;
class LogicaJugador;

// The game controller, on the scene object "ControlJuego" of the menu and of every level.
// Its static fields are the progression state of the run (saved by CargarGuardar).
//
// Level data (defaults in brackets): Menu [false], botones [] (shop buy buttons, entry
// c-1 for weapon code c), IconosArmas [] and ImagenesArmas [] (level weapon icons and
// their covers), textorecompensa [null] (coin counter), NivelActual [0], BotonesMenu []
// and candados [] (level buttons and their locks, index i for episode i+1), imagenCarga
// [null] (loading image), barra [null] (its progress bar), nivelEpisodio [0],
// CodigoPanelNivel [0], factor [0.5], numero [0] (reward gate), anuncio [null],
// AnuncioVideo [false] (interstitial before a level's first frame).
//
// Made safe where the data could break the index rules (a progress file may hold a list
// of any length up to 4096, or none): list entries past the end read as empty slots,
// codes outside 1..number of buttons are skipped, RecibirCodigos grows a short or absent
// list, and ActualizarBotones stops at the last level button.
class ControlJuego : public horda::Component {
public:
    // ---- Progression state (whole run) ----
    static int nivelesDesbloqueados;
    static int Monedas;
    static int ContadordeArma;
    static int recibirNivel;
    static std::optional<std::vector<int>> ArmasCompradas;  // absent only if a file said so
    static horda::Ref<ControlJuego> controlador;
    static constexpr int kSlots = 21;
    // Weapon code `codigo` is owned: 0 (everyone's weapon) or in ArmasCompradas.
    static bool ArmaComprada(int codigo);
    // Back to the values of app start (tests start a fresh "run").
    static void reset_static_state();

    // ---- Scene fields ----
    bool Menu = false;
    horda::Ref<LogicaJugador> player;  // of "Player3", in a level
    std::vector<horda::Ref<horda::SceneObject>> botones;
    horda::Ref<ComprarArmas> comprar;
    std::vector<horda::Ref<horda::Button>> IconosArmas;
    std::vector<horda::Ref<horda::SceneObject>> ImagenesArmas;
    horda::Ref<horda::Text> textorecompensa;
    int NivelActual = 0;
    std::vector<horda::Ref<horda::Button>> BotonesMenu;
    std::vector<horda::Ref<horda::SceneObject>> candados;
    horda::Ref<CargarGuardar> cargarYGuardar;
    horda::Ref<horda::SceneObject> imagenCarga;
    horda::Ref<horda::Slider> barra;
    horda::SceneLoadHandle syno;
    int nivelEpisodio = 0;
    horda::Ref<Datos> datos;
    int CodigoPanelNivel = 0;
    bool siguiente = false;
    float factor = 0.5f;
    int numero = 0;
    horda::Ref<Anuncio> anuncio;
    bool AnuncioVideo = false;

    void on_create() override;
    void on_start() override;

    void ClickCarga(int nivel);
    void SumarMonedas(int money);
    void LlenarMonedas();
    // Adds the carrier's pending coins to Monedas and clears them: they are paid once,
    // whichever way the level that left them is left (the menu, the next level, a retry),
    // and saved when there were any. Returns the coins added.
    int CobrarPendientes();
    // Monedas with the pending coins the carrier still holds: what a save on pause or quit
    // stores, so a run that ends on the result panel loses none.
    static int monedas_con_pendientes();
    void EnviarDa();
    void Recompensar();
    void RewardRecompensa();
    void restarmonedas(int money);
    void RecibirCodigos(const std::vector<int>& codigos, int contador);
    void RecibirRestringir(int num);
    void MostrarIconos();
    void DesbloquearNivel();
    void SiguienteNivel();
    void ActualizarBotones();
    void VolverAlMenu();
    // The level being played again (its number from the active scene's name "NivelN",
    // else the last one requested), with the carrier as it stands.
    void Reintentar();
    void MostrarArmasCompardas();
    void CambiarNivel(int nivel);

    static void register_type(horda::Registry& r);

private:
    horda::Routine loadlevelSlider(int nivel);
    void mostrar_monedas();
    int nivel_en_juego() const;
    void guardar();
    // The owned code in slot i, 0 past the end of the list (or with no list).
    static int codigo_en(size_t i);
};
