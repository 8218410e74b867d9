#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Reads and writes the progress file "datos.dat" in the app's data directory. The first
// CargarGuardar of the run loads it into ControlJuego's progression state; Guardar
// writes that state (coalesced to one durable write per frame, see ProgressWriter). The
// save taken on pause and quit counts the carrier's pending coins in.
// No level data.
//
// An unreadable file (empty, cut short, damaged, another format) is logged, copied to
// "datos.dat.unreadable" beside it (the newest only), and leaves the state as at app
// start; the next save replaces it. Something other than a file at the path (a
// directory, a link to a device) is logged and taken as no file. A list of another length than
// 21 is kept as stored (at most 4096 entries) and ControlJuego's operations treat slots
// past its end as empty; an absent list stays absent until a purchase creates one.
class CargarGuardar : public horda::Component {
public:
    std::string rutaArchivo;  // not level data: always the data directory's file
    static bool primeravez;

    void on_create() override;
    void Cargar();
    void Guardar();

    static void register_type(horda::Registry& r);

private:
    void guardar_copia_ilegible(const std::vector<unsigned char>& bytes);
};
