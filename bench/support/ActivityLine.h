// A realistic activity line for benchmarks: the game's end-of-level record, varied by index, as the
// toolkit's JSON encoder writes it. Shared by the benchmarks that fill session caches.
#pragma once

#include "engine/json/Json.h"

#include <string>

namespace bench_support {

inline std::string activityLine(int i) {
    engine::json::JsonTable record;
    record.set("llamado", 3);
    record.set("nivel", i % 4 + 1);
    record.set("nivelMaximo", i % 4 + 1);
    record.set("acciones", 20 + i % 50);
    record.set("sumas", 3 + i % 17);
    record.set("tiempo", 60.016666f - static_cast<float>(i % 7));
    record.set("tiempoSuma", 6.668518f + static_cast<float>(i % 5) * 0.25f);
    record.set("exito", i % 2);
    record.set("tiempoTotal", 75 + i % 30);
    record.set("estrellas", i % 4);
    return engine::json::Json::Encode(record);
}

}  // namespace bench_support
