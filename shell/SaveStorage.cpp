#include "shell/SaveStorage.h"

#include "platform/store/FilePreferenceStore.h"
#include "shell/Singleton.h"

DataDirectory::Result SaveStorage::Install(const std::filesystem::path& explicitDirectory) {
    auto directory = DataDirectory::Prepare(explicitDirectory);
    if (!directory.Ok()) return directory;
    PreferenceStore::SetCurrent(std::make_unique<FilePreferenceStore>(directory.path));
    Singleton::corruptSaveKeeper.emplace(directory.path);
    return directory;
}
