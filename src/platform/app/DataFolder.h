// The per-user data folder: where it is, and making what was written there last.
#pragma once

#include <string>

namespace eng {

// The platform's per-user data folder for the game (the app creates it if missing).
std::string DefaultDataFolder();

// Makes what was written into the data folder survive the end of the process. Desktop files
// already do once written; a browser keeps the folder in memory and copies it to its
// IndexedDB storage here. Writers call it after each file they finish.
void SyncDataFolder();

}  // namespace eng
