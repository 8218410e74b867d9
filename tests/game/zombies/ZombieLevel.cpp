/*
 * Builds level text for the zombie tests by gluing JSON fragments together. The entry functions
 * put no comma at either end, so a caller joins their results with "," and passes them to level(),
 * which wraps them in the "objects" array. Entries refer to each other by path: the player's and
 * the zombie's logic name objects that score_and_overlay() creates, so a level without it leaves
 * those paths naming nothing.
 */
#include "tests/game/zombies/ZombieLevel.h"

#include <cstdio>

namespace horda::test {

std::string num(float f) {
    // Nine significant digits give back the same float when parsed: 0.1f is written 0.100000001.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

std::string vec(const Vec3& v) { return "[" + num(v.x) + "," + num(v.y) + "," + num(v.z) + "]"; }

std::string default_player_components(float health) {
    return R"({"type": "Vida", "valor": )" + num(health) + R"(},
              {"type": "LogicaJugador", "puntaje": "/Marcador", "mascaradanio": "/Sangre"})";
}

std::string player_entry(const Vec3& position, float health, const std::string& components) {
    // `health` counts only while `components` is empty; a replacement list must state its own.
    return R"({"name": "Player3", "tag": "Player", "position": )" + vec(position) + R"(, "components": [)" +
           (components.empty() ? default_player_components(health) : components) + "]}";
}

std::string score_and_overlay() {
    return R"({"name": "Marcador", "components": [{"type": "Puntaje", "puntaje": "/Marcador"}]},
              {"name": "Sangre", "active": false})";
}

std::string zombie_entry(const std::string& name, const Vec3& position, float yaw, float vida,
                         const std::string& fields) {
    // `fields` follows the last value directly, so a non-empty one must begin with its own comma.
    return R"({"name": ")" + name + R"(", "tag": "Enemigo", "position": )" + vec(position) +
           R"(, "rotation": [0,)" + num(yaw) + R"(,0],
      "components": [
        {"type": "NavAgent", "speed": 0, "angularSpeed": 0},
        {"type": "Vida", "valor": )" +
           num(vida) + R"(},
        {"type": "Animator", "controller": "zombie"},
        {"type": "RigidBody", "isKinematic": true, "useGravity": false},
        {"type": "CapsuleCollider", "center": [0,0.9,0], "radius": 0.3, "height": 1.8},
        {"type": "AudioSource", "play_on_awake": false},
        {"type": "LogicaEnemigos", "sonidoAtake": "zombie1_attack", "SonidoDeath": "zombie1_death",
         "speed": 2, "angularSpeed": 90, "puntajePantalla": "/Marcador")" +
           fields + R"(}],
      "children": [{"name": "Body", "children": [{"name": "ArmL"}, {"name": "ArmR"}]}]})";
}

std::string without_score_object(std::string zombie) {
    const std::string key = R"(, "puntajePantalla": "/Marcador")";
    // The key must match zombie_entry's text exactly: when it isn't found, find gives npos and
    // erase throws std::out_of_range.
    zombie.erase(zombie.find(key), key.size());
    return zombie;
}

std::string floor_entry() {
    return R"({"name": "Suelo", "position": [0,-0.5,0],
               "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [30,1,30]}]})";
}

std::string level(const std::string& entries) { return R"({"objects": [)" + entries + "]}"; }

}  // namespace horda::test
