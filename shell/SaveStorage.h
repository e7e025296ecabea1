// SaveStorage: puts the progress record on disk for a real run. It settles the data
// directory (--data-dir, or the XDG default), installs the file preference store there
// and points the damaged-save keeper at it. Tests and tools that never call it keep the
// in-memory store.
#pragma once

#include <filesystem>

#include "platform/store/DataDirectory.h"

class SaveStorage {
public:
    // Call before Singleton::Init. On failure nothing is installed and the result's error
    // says why, for the app to print.
    static DataDirectory::Result Install(const std::filesystem::path& explicitDirectory = {});
};
