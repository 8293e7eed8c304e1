// Making what was written into the data folder last (the folder itself: DefaultDataFolder).
#pragma once

namespace eng {

// Makes what was written into the data folder survive the end of the process. Desktop files
// already do once written; a browser keeps the folder in memory and copies it to its
// IndexedDB storage here. Writers call it after each file they finish.
void SyncDataFolder();

}  // namespace eng
