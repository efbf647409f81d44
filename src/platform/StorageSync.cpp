#include "platform/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

void keepSavedFiles() {
#ifdef __EMSCRIPTEN__
    // web/page.js does the copying: one at a time, and again when a save came in meanwhile.
    EM_ASM({
        if (Module.campusKeepSavedFiles) Module.campusKeepSavedFiles();
    });
#endif
}

}  // namespace platform
