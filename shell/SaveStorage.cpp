#include "shell/SaveStorage.h"

#include <memory>

#include "framework/services/AdManager.h"
#include "framework/services/LocalFileAnalytics.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/FilePreferenceStore.h"
#include "shell/Singleton.h"

namespace {
// Held for the life of the process; the kernel drops it whenever the process ends.
std::unique_ptr<DataFolderLock> heldLock;
// The analytics an AdManager starts keeps its events (when asked to) beside the save.
std::unique_ptr<Corvel::LocalFileAnalytics> analytics;
}  // namespace

DataDirectory::Result SaveStorage::Install(const std::filesystem::path& explicitDirectory) {
    auto directory = DataDirectory::Prepare(explicitDirectory);
    if (!directory.Ok()) return directory;
    // Our own earlier store may still be writing into the folder.
    PreferenceStore::Current().Flush();
    heldLock.reset();
    auto lock = std::make_unique<DataFolderLock>(directory.path);
    if (lock->state() == DataFolderLock::State::Busy) {
        directory.error = "another game (" + lock->Holder() + ") is running on the data folder " +
                          directory.path.string() + "; quitting without touching it";
        return directory;
    }
    // Unavailable: the folder cannot hold the lock file, so it cannot hold a save either;
    // the store finds out and saves nothing.
    heldLock = std::move(lock);
    PreferenceStore::SetCurrent(std::make_unique<FilePreferenceStore>(directory.path));
    Singleton::corruptSaveKeeper.emplace(directory.path);
    analytics = std::make_unique<Corvel::LocalFileAnalytics>(directory.path);
    Corvel::AdManager::SetAnalytics(analytics.get());
    return directory;
}

void SaveStorage::Uninstall() {
    PreferenceStore::SetCurrent(nullptr);
    Singleton::corruptSaveKeeper.reset();
    Corvel::AdManager::SetAnalytics(nullptr);
    analytics.reset();
    heldLock.reset();
}
