// The store's two generations and its folder lock: each save keeps the file it replaces
// as prefs.previous.json, a damaged or missing prefs.json gives way to it, and a store
// guarded by the folder's lock writes only while the lock file is the one it locked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/store/DataFolderLock.h"
#include "platform/store/FilePreferenceStore.h"
#include "tests/platform/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

// Parses the file on disk afresh, so it checks what was written and not what the store holds in
// memory. A key that is absent or not a string makes at() or get() throw, which fails the test.
std::string Value(const TempDirectory& dir, const std::string& file, const std::string& key) {
    return nlohmann::json::parse(dir.Read(file)).at(key).get<std::string>();
}

// ASSERT_TRUE leaves only this helper when it fails; the calling test is marked failed but runs
// on.
void SaveAndFlush(FilePreferenceStore& store, const std::string& key, const std::string& value) {
    store.SetString(key, value);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Flush());
}

}  // namespace

TEST(FilePreferenceStoreGenerations, EachSaveKeepsTheFileItReplacesAsThePreviousOne) {
    TempDirectory dir;
    FilePreferenceStore store(dir.path);
    SaveAndFlush(store, "a", "1");
    // The first save finds no prefs.json to replace, so there is nothing to keep yet.
    EXPECT_FALSE(fs::exists(dir.path / "prefs.previous.json"));
    SaveAndFlush(store, "a", "2");
    EXPECT_EQ(Value(dir, "prefs.previous.json", "a"), "1");
    SaveAndFlush(store, "a", "3");
    EXPECT_EQ(Value(dir, "prefs.json", "a"), "3");
    EXPECT_EQ(Value(dir, "prefs.previous.json", "a"), "2");
    // The name prefix catches a temporary file left by any of the three saves.
    EXPECT_EQ(dir.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
}

TEST(FilePreferenceStoreGenerations, ADamagedOrMissingFileGivesWayToAPreviousOneThatReadsCleanly) {
    struct Case {
        const char* what;
        std::string current;  // empty: no prefs.json
        // False only where there is no prefs.json, as then there is no damaged file to keep.
        bool keptAside;
    };
    // The rows fail in different ways. The first has '.' where ',' belongs, and the fourth ends
    // inside a string, so neither parses. The second and third are valid JSON: the parser's
    // default is to accept a repeated key, and 5 is a legal value, so the store has to turn these
    // down by its own rules.
    const Case cases[] = {
        {"one flipped byte", R"({"GameSave":"played"."volume":"1"})", true},
        {"a key given twice", R"({"GameSave":"played","GameSave":"fresh"})", true},
        {"a value that is not a string", R"({"GameSave":5,"volume":"1"})", true},
        {"cut short", R"({"GameSave":"pla)", true},
        {"missing (a stop between the two renames)", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        // Both files must be in place before the store is constructed, because loading happens in
        // the constructor.
        dir.Write("prefs.previous.json", R"({"GameSave":"before"})");
        if (!c.current.empty()) dir.Write("prefs.json", c.current);
        testing::internal::CaptureStderr();
        FilePreferenceStore store(dir.path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.GetString("GameSave"), "before");
        // Two of the damaged texts contain "volume" and the previous file does not. Finding it
        // would mean that values from both files had been mixed.
        EXPECT_FALSE(store.HasKey("volume"));
        EXPECT_NE(said.find("the previous save"), std::string::npos) << said;
        const auto kept = dir.FilesStartingWith("prefs.corrupt-");
        // ASSERT, not EXPECT, since kept[0] is read next and must exist.
        ASSERT_EQ(kept.size(), c.keptAside ? 1u : 0u) << said;
        if (c.keptAside) {
            EXPECT_EQ(dir.Read(kept[0]), c.current);
        }
        // Falling back to the previous file is a full recovery: the store still accepts saves.
        EXPECT_TRUE(store.SavingRefused().empty());

        // The damaged file has left its place, so the save after keeps the good one.
        SaveAndFlush(store, "GameSave", "after");
        EXPECT_EQ(Value(dir, "prefs.json", "GameSave"), "after");
        EXPECT_EQ(Value(dir, "prefs.previous.json", "GameSave"), "before");
    }
}

TEST(FilePreferenceStoreGenerations, WithBothDamagedBothAreKeptAsideAndTheReadableValuesUsed) {
    TempDirectory dir;
    // This text parses, but 5 is not a string, so the file counts as damaged while "a" can still
    // be read from it.
    dir.Write("prefs.json", R"({"a":"x","b":5})");
    // The closing brace is missing, so nothing can be taken from this one.
    dir.Write("prefs.previous.json", R"({"a":"y")");
    testing::internal::CaptureStderr();
    FilePreferenceStore store(dir.path);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.GetString("a"), "x");
    std::string value;
    // A damaged previous file offers no previous values, even though "y" can be seen in its text.
    EXPECT_FALSE(store.GetPreviousString("a", value));
    const auto kept = dir.FilesStartingWith("prefs.corrupt-");
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> texts{dir.Read(kept[0]), dir.Read(kept[1])};
    // Sorting the two texts frees the check from the names the kept files get and the order they
    // are listed in.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{R"({"a":"x","b":5})", R"({"a":"y")"}));
    EXPECT_FALSE(fs::exists(dir.path / "prefs.previous.json"));
    EXPECT_TRUE(store.SavingRefused().empty());
}

TEST(FilePreferenceStoreGenerations, ASoundFileKeepsThePreviousValuesAtHand) {
    TempDirectory dir;
    dir.Write("prefs.json", R"({"GameSave":"new"})");
    dir.Write("prefs.previous.json", R"({"GameSave":"old","other":"o"})");
    testing::internal::CaptureStderr();
    FilePreferenceStore store(dir.path);
    // With both files sound the load prints nothing at all.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.GetString("GameSave"), "new");
    // "other" is only in the previous file: the older generation can be asked for, but it is not
    // merged into the current values.
    EXPECT_FALSE(store.HasKey("other"));
    std::string value;
    ASSERT_TRUE(store.GetPreviousString("GameSave", value));
    EXPECT_EQ(value, "old");
    EXPECT_FALSE(store.GetPreviousString("volume", value));
}

TEST(FilePreferenceStoreGenerations, APreviousOneThatIsNotARegularFileIsNeverReplaced) {
    TempDirectory dir;
    dir.Write("prefs.json", R"({"a":"x"})");
    // A directory takes the place where a save would put the file it replaces.
    fs::create_directory(dir.path / "prefs.previous.json");
    testing::internal::CaptureStderr();
    FilePreferenceStore store(dir.path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.GetString("a"), "x");
    // The refusal is known straight after loading, before any save is tried, and its reason names
    // the path in the way.
    EXPECT_NE(store.SavingRefused().find("prefs.previous.json"), std::string::npos) << said;
    store.SetString("a", "y");
    EXPECT_FALSE(store.Save());
    // Compared as exact text, so even rewriting the same values in another layout would fail here.
    EXPECT_EQ(dir.Read("prefs.json"), R"({"a":"x"})");
    EXPECT_TRUE(fs::is_directory(dir.path / "prefs.previous.json"));
}

// A lock file that cannot be locked keeps no other game out: the store reads but never
// writes, and leaves what may be another game's save in progress alone.
TEST(FilePreferenceStoreLock, ALockFileThatCannotBeLockedMakesTheStoreReadOnly) {
    struct Case {
        const char* what;
        void (*make)(const TempDirectory&);
    };
    const Case cases[] = {
        {"a directory",
         [](const TempDirectory& dir) { fs::create_directory(dir.path / "anglers.lock"); }},
        {"a symlink",
         [](const TempDirectory& dir) {
             // The link's target exists and is an ordinary file, so the lock is refused because of
             // the link itself and not because it leads nowhere.
             dir.Write("target", "");
             fs::create_symlink(dir.path / "target", dir.path / "anglers.lock");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        // The obstacle has to be there before DataFolderLock is constructed and tries the path.
        c.make(dir);
        dir.Write("prefs.json", R"({"a":"x"})");
        dir.Write("prefs.json.tmp-abc123", "another game's save in progress");
        auto lock = std::make_unique<DataFolderLock>(dir.path);
        // The state is checked now because the lock is moved into the store below, which leaves
        // this pointer null.
        ASSERT_EQ(lock->state(), DataFolderLock::State::Unavailable);
        testing::internal::CaptureStderr();
        FilePreferenceStore store(dir.path, std::move(lock));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.GetString("a"), "x");
        EXPECT_NE(store.SavingRefused().find("lock"), std::string::npos);
        EXPECT_NE(said.find("anglers.lock"), std::string::npos) << said;
        // Refused and stopped are separate: this store never could write, while SavingStopped
        // reports a store that lost its lock during the run.
        EXPECT_FALSE(store.SavingStopped());
        store.SetString("a", "y");
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(dir.Read("prefs.json"), R"({"a":"x"})");
        EXPECT_EQ(dir.Read("prefs.json.tmp-abc123"), "another game's save in progress");
    }
}

// Once the lock file is not the one locked, another game can take a lock of its own: the
// store stops writing before its next replacement, for the rest of the run.
TEST(FilePreferenceStoreLock, ALockFileRemovedOrReplacedStopsSavingBeforeTheNextWrite) {
    struct Case {
        const char* what;
        void (*change)(const fs::path& lock);
        // Expected both on stderr and in the reason from SavingRefused.
        const char* said;
    };
    const Case cases[] = {
        {"removed", [](const fs::path& lock) { fs::remove(lock); }, "was removed"},
        {"replaced by a new file",
         [](const fs::path& lock) {
             // Removing first matters: opening the existing path for writing would only change the
             // contents of the same file, and the lock would still be on it.
             fs::remove(lock);
             std::ofstream(lock) << "1\n";
         },
         "was replaced"},
        {"replaced by a directory",
         [](const fs::path& lock) {
             fs::remove(lock);
             fs::create_directory(lock);
         },
         "was replaced"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        FilePreferenceStore store(dir.path, std::make_unique<DataFolderLock>(dir.path));
        // A save that succeeds first shows that the lock was held, and gives the "1" and the count
        // of one that must outlast the change.
        SaveAndFlush(store, "a", "1");
        c.change(dir.path / "anglers.lock");
        testing::internal::CaptureStderr();
        store.SetString("a", "2");
        // The result is left unchecked here; the failure is taken from Flush. By the next attempt
        // Save itself has to refuse.
        store.Save();
        EXPECT_FALSE(store.Flush());
        store.SetString("a", "3");
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Flush());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // The first and last match are at the same place only if the name is not repeated, so the
        // second failed attempt must add no message of its own.
        EXPECT_EQ(said.find("anglers.lock"), said.rfind("anglers.lock")) << "said once\n" << said;
        EXPECT_TRUE(store.SavingStopped());
        EXPECT_NE(store.SavingRefused().find(c.said), std::string::npos);
        EXPECT_EQ(Value(dir, "prefs.json", "a"), "1");
        // Only the save made before the change counts; neither "2" nor "3" adds to it.
        EXPECT_EQ(store.DurableSaves(), 1u);
    }
}
