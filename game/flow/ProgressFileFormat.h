#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/DatosAGuardar.h"

// The progress file "datos.dat": one DatosAGuardar in the binary record format of the
// .NET remoting serialiser (MS-NRBF), member types always written:
//
//   header (17 bytes) · library (id 2, display name) · class record "DatosAGuardar"
//   (id 1, members nivelesDesbloqueados, monedas, ArmasCompradas, contadorArma; the
//   list as a reference to object 3, or a null object) · Int32 array (id 3) · end.
//
// With 21 list entries the file is 227 bytes plus the length of the library's display
// name (for names up to 127 bytes).
//
// The reader is strict and bounded: it walks only those record kinds, accepts any
// library name, finds the class by its name and the members by theirs, checks every
// length against the bytes left before it allocates anything, and refuses unknown
// records, bad or repeated ids, dangling or unused references, lists of more than
// kMaxListEntries entries and bytes after the end record.
class ProgressFileFormat {
public:
    static constexpr const char* kClassName = "DatosAGuardar";
    // The simple name of our code library, written into the library record.
    static constexpr const char* kLibraryName = "horda_game";
    // A longer list than this is taken as a damaged file.
    static constexpr int32_t kMaxListEntries = 4096;

    struct Decoded {
        std::optional<DatosAGuardar> record;  // empty when the file was refused
        std::string error;                    // why it was refused
        explicit operator bool() const { return record.has_value(); }
    };

    // "<library>, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
    static std::string display_name(const std::string& library);

    static std::vector<unsigned char> encode(const DatosAGuardar& datos,
                                             const std::string& library = kLibraryName);
    static Decoded decode(const unsigned char* bytes, size_t size);
    static Decoded decode(const std::vector<unsigned char>& bytes) {
        return decode(bytes.data(), bytes.size());
    }
};
