#include "shell/SaveStorage.h"

#include <memory>

#include "framework/services/AdManager.h"
#include "framework/services/LocalFileAnalytics.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/FilePreferenceStore.h"
#include "shell/Singleton.h"

namespace {
// The analytics an AdManager starts keeps its events (when asked to) beside the save.
std::unique_ptr<Corvel::LocalFileAnalytics> analytics;
}  // namespace

DataDirectory::Result SaveStorage::Install(const std::filesystem::path& explicitDirectory) {
    auto directory = DataDirectory::Prepare(explicitDirectory);
    if (!directory.Ok()) return directory;
    // Our own earlier store may still be writing into the folder, and holds its lock:
    // it takes the change of this frame, finishes and lets go first.
    Singleton::WriteIfChanged();
    PreferenceStore::Current().Flush();
    if (dynamic_cast<FilePreferenceStore*>(&PreferenceStore::Current()))
        PreferenceStore::SetCurrent(nullptr);
    auto lock = std::make_unique<DataFolderLock>(directory.path);
    if (lock->state() == DataFolderLock::State::Busy) {
        directory.error = "another game (" + lock->Holder() + ") is running on the data folder " +
                          directory.path.string() + "; quitting without touching it";
        return directory;
    }
    // Unavailable: no game can keep others out of the folder, so the store saves nothing
    // and says why. Held: the store keeps the lock for the life of the process (the kernel
    // drops it whenever the process ends) and checks it before each write.
    PreferenceStore::SetCurrent(
        std::make_unique<FilePreferenceStore>(directory.path, std::move(lock)));
    Singleton::corruptSaveKeeper.emplace(directory.path);
    analytics = std::make_unique<Corvel::LocalFileAnalytics>(directory.path);
    Corvel::AdManager::SetAnalytics(analytics.get());
    return directory;
}

void SaveStorage::Uninstall() {
    // A change not yet written belongs to this folder.
    Singleton::WriteIfChanged();
    PreferenceStore::SetCurrent(nullptr);
    Singleton::corruptSaveKeeper.reset();
    Corvel::AdManager::SetAnalytics(nullptr);
    analytics.reset();
}
