#include "game/flow/CargarGuardar.h"

#include "game/flow/ControlJuego.h"
#include "game/flow/ProgressFileFormat.h"
#include "game/flow/ProgressWriter.h"
#include "platform/core/World.h"

using namespace horda;

bool CargarGuardar::primeravez = true;

namespace {
std::vector<unsigned char> estado_actual() {
    return ProgressFileFormat::encode(DatosAGuardar(ControlJuego::nivelesDesbloqueados, ControlJuego::Monedas,
                                                    ControlJuego::ArmasCompradas,
                                                    ControlJuego::ContadordeArma));
}
}  // namespace

void CargarGuardar::on_create() {
    rutaArchivo = world().app().data_dir + "/datos.dat";
    ProgressWriter::of(world()).track(rutaArchivo, estado_actual);
    if (primeravez) {
        // The flag is cleared whatever the load does: one attempt per run.
        primeravez = false;
        Cargar();
    }
}

void CargarGuardar::Cargar() {
    // A save of this frame is still waiting for the end of the frame: write it first, so
    // the load reads what was saved last.
    ProgressWriter::of(world()).flush();
    Files& files = world().files();
    if (!files.exists(rutaArchivo)) {
        ControlJuego::nivelesDesbloqueados = 0;
        ControlJuego::ContadordeArma = 0;
        return;
    }
    const auto bytes = files.read(rutaArchivo);
    if (!bytes) {
        world().log().error("no se pudo leer el archivo de progreso " + rutaArchivo);
        return;
    }
    const ProgressFileFormat::Decoded d = ProgressFileFormat::decode(*bytes);
    if (!d) {
        world().log().error("archivo de progreso ilegible " + rutaArchivo + ": " + d.error);
        return;
    }
    ControlJuego::nivelesDesbloqueados = d.record->nivelesDesbloqueados;
    ControlJuego::Monedas = d.record->monedas;
    ControlJuego::ArmasCompradas = d.record->ArmasCompradas;
    ControlJuego::ContadordeArma = d.record->contadorArma;
}

void CargarGuardar::Guardar() { ProgressWriter::of(world()).request(rutaArchivo, estado_actual()); }

void CargarGuardar::register_type(Registry& r) {
    r.component<CargarGuardar>("CargarGuardar")
        .static_field("primeravez", &CargarGuardar::primeravez)
        .op("Cargar", &CargarGuardar::Cargar)
        .op("Guardar", &CargarGuardar::Guardar);
}
