#include "game/flow/CargarGuardar.h"

#include "game/flow/ControlJuego.h"
#include "game/flow/ProgressFileFormat.h"
#include "game/flow/ProgressWriter.h"
#include "platform/core/World.h"

#include <filesystem>

using namespace horda;

bool CargarGuardar::primeravez = true;

namespace {
std::vector<unsigned char> estado(int monedas) {
    return ProgressFileFormat::encode(DatosAGuardar(ControlJuego::nivelesDesbloqueados, monedas,
                                                    ControlJuego::ArmasCompradas,
                                                    ControlJuego::ContadordeArma));
}
std::vector<unsigned char> estado_actual() { return estado(ControlJuego::Monedas); }
// On pause and quit: a run that ends on the result panel keeps the coins still pending.
std::vector<unsigned char> estado_al_salir() { return estado(ControlJuego::monedas_con_pendientes()); }
}  // namespace

void CargarGuardar::on_create() {
    rutaArchivo = world().app().data_dir + "/datos.dat";
    ProgressWriter::of(world()).track(rutaArchivo, estado_al_salir);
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
        if (const std::string what = files.not_a_file(rutaArchivo); !what.empty())
            world().log().error("el archivo de progreso " + rutaArchivo + " no es un archivo (" + what +
                                "): se empieza sin progreso y la proxima partida guardada lo reemplaza");
        ControlJuego::nivelesDesbloqueados = 0;
        ControlJuego::ContadordeArma = 0;
        return;
    }
    std::string error;
    const auto bytes = files.read_at_most(rutaArchivo, kMaxBytes, error);
    if (!bytes) {
        world().log().error("no se pudo leer el archivo de progreso " + rutaArchivo + " (" + error + ")");
        std::error_code ec;
        const auto tamano = std::filesystem::file_size(rutaArchivo, ec);
        if (!ec && tamano > kMaxBytes) guardar_copia_ilegible(nullptr);
        return;
    }
    const ProgressFileFormat::Decoded d = ProgressFileFormat::decode(*bytes);
    if (!d) {
        world().log().error("archivo de progreso ilegible " + rutaArchivo + ": " + d.error);
        guardar_copia_ilegible(&*bytes);
        return;
    }
    ControlJuego::nivelesDesbloqueados = d.record->nivelesDesbloqueados;
    ControlJuego::Monedas = d.record->monedas;
    ControlJuego::ArmasCompradas = d.record->ArmasCompradas;
    ControlJuego::ContadordeArma = d.record->contadorArma;
}

void CargarGuardar::guardar_copia_ilegible(const std::vector<unsigned char>* bytes) {
    // The next save replaces the unreadable file: keep what it held beside it (the newest
    // one only), so a damaged file can still be looked at or mended by hand.
    const std::string copia = rutaArchivo + ".unreadable";
    std::string error;
    if (bytes) {
        error = world().files().write_atomic(copia, *bytes);
    } else {
        std::error_code ec;
        std::filesystem::rename(rutaArchivo, copia, ec);
        if (ec) error = ec.message();
    }
    if (error.empty()) world().log().error("copia del archivo de progreso ilegible guardada en " + copia);
    else world().log().error("no se pudo guardar la copia del archivo de progreso ilegible: " + error);
}

void CargarGuardar::Guardar() { ProgressWriter::of(world()).request(rutaArchivo, estado_actual()); }

void CargarGuardar::register_type(Registry& r) {
    r.component<CargarGuardar>("CargarGuardar")
        .static_field("primeravez", &CargarGuardar::primeravez)
        .op("Cargar", &CargarGuardar::Cargar)
        .op("Guardar", &CargarGuardar::Guardar);
}
