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
    // A progress record is a few hundred bytes: anything past this is not one, and is never
    // read whole.
    static constexpr size_t kMaxBytes = 64 * 1024;

    void on_create() override;
    void Cargar();
    void Guardar();

    static void register_type(horda::Registry& r);

private:
    // Keeps the refused file beside it (`bytes`, or the file itself moved when it is too large
    // to copy), so the next save does not destroy it.
    void guardar_copia_ilegible(const std::vector<unsigned char>* bytes);
};
