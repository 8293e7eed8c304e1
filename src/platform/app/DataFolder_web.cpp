// The browser's data folder: an in-memory folder that the page fills from IndexedDB before
// the game starts and copies back after every save (web/data_folder.js). It stands in for
// DataFolder.cpp in the browser build.
#include "platform/app/DataFolder.h"

#include <emscripten/emscripten.h>

#include "platform/app/App.h"

namespace eng {

// The folder web/data_folder.js mounts.
std::string DefaultDataFolder() { return "/quorvel"; }

void SyncDataFolder() {
  EM_ASM({
    if (Module.syncDataFolder) Module.syncDataFolder();
  });
}

}  // namespace eng
