// Calls into the page's storage module (app/web/storage.js); without one (a page that mounted no
// IndexedDB) the folders live in memory only and nothing is refused.
#include "engine/storage/BrowserStorage.h"

#include <emscripten.h>

#include <cerrno>

// clang-format off
EM_JS(int, sumas_storage_full, (), {
    return Module.sumasStorage && Module.sumasStorage.full ? 1 : 0;
});

EM_JS(void, sumas_storage_flush, (), {
    if (Module.sumasStorage) Module.sumasStorage.flush();
});
// clang-format on

namespace engine::BrowserStorage {

int writeRefusal() {
    if (sumas_storage_full()) {
        flush();  // a later flush may find room again (the player freed some, or the quota grew)
        return ENOSPC;
    }
    return 0;
}

void flush() {
    sumas_storage_flush();
}

}  // namespace engine::BrowserStorage
