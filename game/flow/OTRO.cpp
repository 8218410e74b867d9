/*
 * Forwards button values to the Datos carrier. The carrier is looked up once, in on_create; if
 * none was found, both setters throw instead of dropping the value.
 */
#include "game/flow/OTRO.h"

#include "game/flow/Datos.h"

using namespace horda;

void OTRO::on_create() { datos = Datos::find_carrier(world()); }

void OTRO::episodio(int episodio) {
    if (!datos) throw ComponentError("No se encontro el objeto Datos");
    datos->Episodio = episodio;
}

void OTRO::Cantidad(int cantidad) {
    if (!datos) throw ComponentError("No se encontro el objeto Datos");
    datos->Cantidad = cantidad;
}

void OTRO::register_type(Registry& r) {
    r.component<OTRO>("OTRO").op("episodio", &OTRO::episodio).op("Cantidad", &OTRO::Cantidad);
}
