#pragma once
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Button;
class Registry;
class SceneObject;
class Text;
}  // namespace horda
class Anuncio;
class ControlJuego;
class Datos;
class EnemigosGenerador;
class Puntaje;
class Vida;

// The player's logic: counts kills, turns them into the level reward, detects the
// win (kills equal to the spawner's Total) and the loss (own health at 0, or the
// countdown calling GameOver), freezes the game, fills the result panel, pays the
// coins through the game controller and shows the advert. One live instance, named
// by the static `controlPlayer`.
//
// Level data (object paths unless noted):
//   velocidad       float    8       nothing reads it
//   gameOver        object   null    result panel, shown at win and at loss
//   siguiente       object   null    the next-level button: shown at a win, hidden at a loss
//   reintentar      object   null    the retry button: shown at a loss, hidden at a win
//   reward          Button   null    button that doubles the reward
//   CantidadMuertes int      0       kills in this level (zombies raise it)
//   muertes         Text     null    "Deaths: " and the kill count
//   Coins           Text     null    the level reward
//   enemigosG       EnemigosGenerador null  the spawner; its Total wins
//   textoGanador    Text     null    "YOU WIN" at a win
//   puntaje         Puntaje  null    the shared score holder, reset before the first frame
//   nivel           int      0       nothing reads it
//   mascaradanio    object   null    the damage overlay
//   Tiempo          Text     null    nothing reads it
//   recompensa      string   "400"   the reward as decimal text
//   anuncio         Anuncio  null    the advert component
// Looked up: "ControlJuego" and "Datos" by name when created, the own Vida before
// the first frame.
// Once an outcome has shown the result panel, the pause menu (PAUSA) stays shut: its
// panel is hidden and pausing or resuming does nothing, so nothing can set time running
// again behind the result. The slow motion of a win does not lift a pause either.
class LogicaJugador : public horda::Component {
public:
    // The outcome's interstitial waits this long (unscaled seconds: the game is frozen)
    // after the result panel shows, so the player reads the result before it is covered.
    static constexpr float kAnuncioTrasResultado = 2.5f;

    horda::Ref<Vida> vida;
    bool vida0 = false;
    float velocidad = 8;
    horda::Ref<horda::SceneObject> gameOver;
    horda::Ref<horda::SceneObject> siguiente;
    horda::Ref<horda::SceneObject> reintentar;
    bool DejarEmpujar = false;
    horda::Ref<horda::Button> reward;
    int CantidadMuertes = 0;
    horda::Ref<horda::Text> muertes;
    horda::Ref<horda::Text> Coins;
    horda::Ref<EnemigosGenerador> enemigosG;
    static horda::Ref<LogicaJugador> controlPlayer;
    horda::Ref<horda::Text> textoGanador;
    horda::Ref<ControlJuego> controlJuego;
    horda::Ref<Puntaje> puntaje;
    int nivel = 0;
    bool aGanado = false;
    horda::Ref<horda::SceneObject> mascaradanio;
    horda::Ref<horda::Text> Tiempo;
    std::string recompensa = "400";
    bool yaGano = false;
    horda::Ref<Datos> datos;
    horda::Ref<Anuncio> anuncio;

    void on_create() override;
    void on_start() override;
    void on_update() override;
    void on_trigger_stay(horda::Collider& other) override;
    void on_trigger_exit(horda::Collider& other) override;

    void RevisarVida();
    void GameWin();
    void GameOver();
    void DuplicarRecompensa();
    void enviarDatos();
    void volverMe();
    // After a loss: the same level again, with the carrier's episode and quantity as they
    // stand (the loss changed neither). The result's coins are paid already.
    void Reintentar();
    void mostrarSangre();
    void dejarMostarSangre();

    // An outcome (win or loss) has shown the result panel.
    bool resultado_mostrado() const { return resultado_mostrado_; }

    // The contact rules of the player's trigger, given the other collider's object.
    void enemy_stays(const horda::SceneObject& other);
    void enemy_leaves(const horda::SceneObject& other);

    // The reward text after a frame with `kills` kills, starting from `current`.
    static std::string reward_tier(int kills, const std::string& current);
    // `text` as a whole decimal number (optional sign, digits only, 32-bit range).
    static std::optional<int> parse_reward(const std::string& text);

    static void register_type(horda::Registry& r);

private:
    // The reward as an integer; 0 with an error in the log when it is not one.
    int reward_value() const;
    void pay(int coins);
    void show_advert();
    horda::Routine anuncio_tras_resultado();
    static void set_text(const horda::Ref<horda::Text>& label, const std::string& text);
    void set_player_volume(float volume);
    // Shows the result panel, with the next-level button only after a win, and shuts the
    // pause menu.
    void mostrar_resultado(bool ganado);
    bool resultado_mostrado_ = false;
};
