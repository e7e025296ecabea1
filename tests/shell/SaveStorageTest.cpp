// Progress on disk end to end: installed storage, boot, save, a new process, boot again.
#include <gtest/gtest.h>

#include "platform/content/AssetDatabase.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/FilePreferenceStore.h"
#include "shell/SaveStorage.h"
#include "shell/Singleton.h"
#include "tests/platform/TempDirectory.h"

namespace {

// Takes progress through the real file store: storage is installed on a temporary directory, the
// game boots and saves, and the result is read back after a simulated restart or checked on disk.
// Boot advances the Init routine until it reports that it is done, since the record is usable only
// then. Install has to come before Boot, or the boot would read from whatever store is current.
// The singleton, the current store and the content root are shared by the whole process, so the
// fixture resets them around each test.
void Boot() {
    Routine init = Singleton::Init();
    while (init.Advance()) {
    }
}

class SaveStorageTest : public testing::Test {
protected:
    void SetUp() override {
        Singleton::Reset();
        AssetDatabase::SetContentRoot(std::string(ANGLERS_FIXTURES_DIR) + "/store/empty");
    }
    // The directory is a member and is destroyed after this runs, so the storage lets go of its
    // folder while the folder still exists.
    void TearDown() override {
        Singleton::Reset();
        SaveStorage::Uninstall();
        AssetDatabase::Reset();
    }
    TempDirectory dir;
};

}  // namespace

TEST_F(SaveStorageTest, ProgressSurvivesARestartThroughPrefsJson) {
    // Neither of the two levels exists yet, so Install has to create both.
    auto data = dir.path / "nested" / "data";
    ASSERT_TRUE(SaveStorage::Install(data).Ok());
    testing::internal::CaptureStderr();  // the fixture content has no tuning asset
    Boot();
    Singleton::instance->saveData.isInitial = false;
    Singleton::instance->saveData.money = 777;
    Singleton::instance->saveData.stageLevelDatas.emplace_back(4, 2, true);
    ASSERT_TRUE(Singleton::SaveNow());
    ASSERT_TRUE(PreferenceStore::Current().Flush());
    // Taken before the reset below, which discards the record in memory.
    const std::string written = Singleton::instance->saveData.ToJson();

    // A new process: nothing in memory, the same directory.
    Singleton::Reset();
    PreferenceStore::SetCurrent(nullptr);
    ASSERT_TRUE(SaveStorage::Install(data).Ok());
    Boot();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Singleton::instance->saveData.ToJson(), written);
    // Reads the file through a separate store, so the check does not depend on what the booted
    // game holds.
    EXPECT_EQ(FilePreferenceStore(data).GetString("GameSave"), written);
}

TEST_F(SaveStorageTest, DamagedSaveOnDiskIsKeptInTheDataDirectory) {
    // The record is a JSON text stored as a string inside prefs.json, hence the escaped quotes.
    // The side file must hold the inner text without them.
    dir.Write("prefs.json", R"({"GameSave":"{\"money\":12,\"level\":[]}"})");
    ASSERT_TRUE(SaveStorage::Install(dir.path).Ok());
    testing::internal::CaptureStderr();
    Boot();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Singleton::instance->saveData.money, 12);
    auto kept = dir.FilesStartingWith("GameSave.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(dir.Read(kept[0]), R"({"money":12,"level":[]})");
}

TEST_F(SaveStorageTest, ADirectoryThatCannotBeMadeInstallsNothing) {
    // A regular file stands where a parent directory is needed, so creating the path must fail.
    dir.Write("file", "x");
    auto* before = &PreferenceStore::Current();
    auto result = SaveStorage::Install(dir.path / "file" / "data");
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(&PreferenceStore::Current(), before);
    EXPECT_FALSE(Singleton::corruptSaveKeeper.has_value());
}

TEST_F(SaveStorageTest, AFolderAnotherGameHoldsIsLeftUntouched) {
    DataFolderLock other(dir.path);  // as a running game holds it
    ASSERT_EQ(other.state(), DataFolderLock::State::Held);
    dir.Write("prefs.json", R"({"GameSave":"{}"})");
    // An installation that tidied up unfinished writes before checking the lock would delete this
    // file.
    dir.Write("prefs.json.tmp-abc123", "the other game's save in progress");
    auto* before = &PreferenceStore::Current();
    auto result = SaveStorage::Install(dir.path);
    EXPECT_FALSE(result.Ok());
    // The lock is held by this same process, so the error must name its own process id.
    EXPECT_NE(result.error.find("process " + std::to_string(::getpid())), std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find(dir.path.string()), std::string::npos) << result.error;
    EXPECT_EQ(&PreferenceStore::Current(), before);
    EXPECT_EQ(dir.Read("prefs.json.tmp-abc123"), "the other game's save in progress");
}

TEST_F(SaveStorageTest, TheFolderIsFreeAgainOnceTheGameLetsGo) {
    ASSERT_TRUE(SaveStorage::Install(dir.path).Ok());
    // Each probing lock is a temporary that ends with its statement, so it cannot affect the next
    // check.
    EXPECT_EQ(DataFolderLock(dir.path).state(), DataFolderLock::State::Busy);
    SaveStorage::Uninstall();
    EXPECT_EQ(DataFolderLock(dir.path).state(), DataFolderLock::State::Held);
}
