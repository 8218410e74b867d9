#pragma once
// The progress file as the game reads it; fails the calling test when it is missing or
// unreadable.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/DatosAGuardar.h"
#include "game/flow/ProgressFileFormat.h"
#include "platform/core/Files.h"

inline DatosAGuardar read_saved_progress(const std::string& path) {
    const auto bytes = horda::Files().read(path);
    if (!bytes) {
        ADD_FAILURE() << "no progress file at " << path;
        return {};
    }
    const auto d = ProgressFileFormat::decode(*bytes);
    if (!d) {
        ADD_FAILURE() << d.error;
        return {};
    }
    return *d.record;
}
