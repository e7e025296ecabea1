// SaveStorage: puts the progress record on disk for a real run. It settles the data
// directory (--data-dir, or the XDG default), takes the folder's lock so that no other
// game writes there at the same time, installs the file preference store there and
// points the damaged-save keeper at it. Tests and tools that never call it keep the
// in-memory store.
#pragma once

#include <filesystem>

#include "platform/store/DataDirectory.h"

class SaveStorage {
public:
    // Call before Singleton::Init. On failure (no folder, or another game holds it)
    // nothing is installed or touched and the result's error says why, for the app to
    // print. A store that will not save (read-only folder, a record it must not replace,
    // a lock file that cannot be locked) is installed all the same: the game runs, and the store
    // says why it saves nothing.
    static DataDirectory::Result Install(const std::filesystem::path& explicitDirectory = {});
    // Flushes the store and lets go of the folder (tests, and a game that moves folders).
    static void Uninstall();
};
