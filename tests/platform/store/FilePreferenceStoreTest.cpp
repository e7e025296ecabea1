// The file backend: what it writes, what it reads back, that a damaged prefs.json is put
// aside whole instead of crashing or being overwritten unseen, and that a file it must
// not replace makes it refuse to save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/store/CorruptFileKeeper.h"
#include "platform/store/FilePreferenceStore.h"
#include "tests/platform/TempDirectory.h"

// Runs the file store on real temporary directories and checks both its answers and the files it
// leaves behind. Save takes the current values and Flush tells whether they reached the disk, so a
// test that reads the file back calls both or destroys the store first. A second store on the same
// directory plays the part of a restart, because loading, clearing leftovers and putting damage
// aside happen in the constructor. Damage leaves the store able to save, while something that is
// not a regular file makes it refuse. The last tests call CorruptFileKeeper directly.
TEST(FilePreferenceStore, SavesEveryKeyAsOneJsonObjectAndLoadsItBack) {
    TempDirectory dir;
    {
        FilePreferenceStore store(dir.path);
        EXPECT_FALSE(store.HasKey("GameSave"));
        store.SetString("GameSave", R"({"money":250})");
        store.SetString("volume", "0.5");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(store.Flush());
    }
    auto onDisk = nlohmann::json::parse(dir.Read("prefs.json"));
    // The GameSave value is itself JSON text and must stay a string in the file; written as a
    // nested object it would not compare equal.
    EXPECT_EQ(onDisk, nlohmann::json({{"GameSave", R"({"money":250})"}, {"volume", "0.5"}}));

    // The first store is gone by now, so these values can only come from the file.
    FilePreferenceStore again(dir.path);
    EXPECT_EQ(again.GetString("GameSave"), R"({"money":250})");
    EXPECT_EQ(again.GetString("volume"), "0.5");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(dir.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
}

TEST(FilePreferenceStore, MissingFileIsAnEmptyStore) {
    TempDirectory dir;
    FilePreferenceStore store(dir.path);
    EXPECT_FALSE(store.HasKey("GameSave"));
    EXPECT_EQ(dir.FilesStartingWith("prefs"), std::vector<std::string>{});
}

TEST(FilePreferenceStore, DamagedFileIsMovedAsideWholeAndTheStoreStartsEmpty) {
    // The entries fail in different ways: text cut short, bytes that are no JSON, a valid document
    // whose root is not an object, a good object with more behind it, nesting deep enough to
    // exhaust the stack of a recursive parser, and bytes that never occur in UTF-8.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", R"({"GameSave":"{\"mon)"},
        {"zero-filled", std::string(4096, '\0')},
        {"array", R"(["GameSave"])"},
        {"string", R"("GameSave")"},
        {"trailing text", R"({"a":"b"} and more)"},
        {"deep nesting", std::string(100000, '[')},
        {"bad UTF-8", "{\"a\":\"\xff\xfe\"}"},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        TempDirectory dir;
        dir.Write("prefs.json", contents);
        FilePreferenceStore store(dir.path);
        // Two of the inputs do contain a key "a"; nothing may be salvaged from a file that is
        // damaged as a whole.
        EXPECT_FALSE(store.HasKey("a"));
        auto kept = dir.FilesStartingWith("prefs.corrupt-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(dir.Read(kept[0]), contents);
        // Moved rather than copied, unlike the file with non-string values below, which can still
        // be read.
        EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.json"));

        store.SetString("a", "fresh");
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(FilePreferenceStore(dir.path).GetString("a"), "fresh");
        // Still one: the load just above did not take the newly written file for damage.
        EXPECT_EQ(dir.FilesStartingWith("prefs.corrupt-").size(), 1u);
    }
}

TEST(FilePreferenceStore, NonStringValuesAreIgnoredAndTheOriginalIsCopiedAside) {
    TempDirectory dir;
    const std::string contents = R"({"a":"x","b":5,"c":null,"d":{"e":"f"},"g":"y"})";
    dir.Write("prefs.json", contents);
    FilePreferenceStore store(dir.path);
    EXPECT_EQ(store.GetString("a"), "x");
    EXPECT_EQ(store.GetString("g"), "y");
    for (const char* key : {"b", "c", "d"}) EXPECT_FALSE(store.HasKey(key)) << key;
    // The store does not hold b, c and d, so a later save would write a file without them; the
    // copy is what preserves them.
    auto kept = dir.FilesStartingWith("prefs.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(dir.Read(kept[0]), contents);
    EXPECT_EQ(dir.Read("prefs.json"), contents) << "the readable file stays until the next save";
}

TEST(FilePreferenceStore, ValuesThatAreNotUtf8StillSave) {
    TempDirectory dir;
    FilePreferenceStore store(dir.path);
    store.SetString("ok", "fine");
    // A lone 0xff is not valid UTF-8, and nlohmann::json throws when it dumps such a string with
    // its default settings, so the save needs its own way to handle it.
    store.SetString("bad", "\xff");
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Flush());
    FilePreferenceStore again(dir.path);
    EXPECT_EQ(again.GetString("ok"), "fine");
    // Only the key is checked; the test does not promise that the original byte comes back.
    EXPECT_TRUE(again.HasKey("bad"));
    EXPECT_EQ(dir.FilesStartingWith("prefs.corrupt-"), std::vector<std::string>{});
}

TEST(FilePreferenceStore, AFailedWriteIsReportedOnceAndTheNextSaveRetriesWithNewerValues) {
    TempDirectory dir;
    auto gone = dir.path / "gone";
    std::filesystem::create_directory(gone);
    FilePreferenceStore store(gone);
    // The store was opened while the directory existed and loses it now, so its writes have
    // nowhere to go. This remove succeeds only on an empty directory, so it also relies on opening
    // a store creating no files.
    std::filesystem::remove(gone);
    testing::internal::CaptureStderr();
    // Flushing in each round gives three separate failures, against which the single message is
    // checked.
    for (const char* value : {"1", "2", "3"}) {
        store.SetString("a", value);
        EXPECT_TRUE(store.Save()) << "the text is still accepted";
        EXPECT_FALSE(store.Flush()) << "but it is not on disk";
    }
    std::filesystem::create_directory(gone);
    store.SetString("a", "4");
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.Flush());
    const std::string said = testing::internal::GetCapturedStderr();
    // The first and last match coincide when the text occurs once, but also when it is absent, as
    // both are then npos; the next check rules that out.
    EXPECT_EQ(said.find("cannot save"), said.rfind("cannot save")) << said;
    EXPECT_NE(said.find("cannot save"), std::string::npos) << said;
    EXPECT_NE(said.find("saved again"), std::string::npos) << said;
    EXPECT_EQ(FilePreferenceStore(gone).GetString("a"), "4");
}

TEST(FilePreferenceStore, SavesInQuickSuccessionEndWithTheNewestOnDisk) {
    TempDirectory dir;
    FilePreferenceStore store(dir.path);
    for (int n = 1; n <= 2000; ++n) {
        store.SetString("n", std::to_string(n));
        ASSERT_TRUE(store.Save());
    }
    ASSERT_TRUE(store.Flush());
    // The count is of Save calls, so it must reach 2000 for 2000 calls. The crash test relies on
    // this when it turns the count into a version number.
    EXPECT_EQ(store.DurableSaves(), 2000u);
    EXPECT_EQ(FilePreferenceStore(dir.path).GetString("n"), "2000");
    EXPECT_EQ(dir.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
}

TEST(FilePreferenceStore, DestroyingTheStoreWritesWhatIsPending) {
    TempDirectory dir;
    {
        FilePreferenceStore store(dir.path);
        store.SetString("a", "last");
        // No Flush follows, so the destructor at the end of this block must finish the write
        // before the next store reads the file.
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(FilePreferenceStore(dir.path).GetString("a"), "last");
}

TEST(FilePreferenceStore, WhatIsNotARegularFileIsRefusedAtOnceAndNeverReplaced) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&);
        // Words expected on stderr for the kind of file found; for a symbolic link that is the
        // kind of its target.
        const char* said;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never reaches
    // an end, so a store that simply opened and read the path would hang here.
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); }, "a FIFO"},
        {"a directory",
         [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "a directory"},
        {"an endless device",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "a character device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        const auto file = dir.path / "prefs.json";
        c.make(file);
        // symlink_status does not follow links, so in the device case the link itself has to
        // survive, not just its target.
        const auto typeBefore = std::filesystem::symlink_status(file).type();
        // Capturing starts before the constructor because the message is printed while loading.
        testing::internal::CaptureStderr();
        FilePreferenceStore store(dir.path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(store.SavingRefused().find("not a regular file"), std::string::npos);
        store.SetString("a", "b");
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), typeBefore);
        EXPECT_EQ(dir.FilesStartingWith("prefs.corrupt"), std::vector<std::string>{});
    }
}

TEST(FilePreferenceStore, AFileAboveTheLimitIsDamageAndIsMovedAsideUnread) {
    TempDirectory dir;
    const auto file = dir.path / "prefs.json";
    dir.Write("prefs.json", R"({"a":"b"})");
    // Growing the file pads it with zero bytes to one byte past the limit, the smallest size that
    // must be rejected.
    std::filesystem::resize_file(file, FilePreferenceStore::kMaxFileBytes + 1);
    testing::internal::CaptureStderr();
    FilePreferenceStore store(dir.path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("larger than 16 MiB"), std::string::npos) << said;
    EXPECT_FALSE(store.HasKey("a"));
    auto kept = dir.FilesStartingWith("prefs.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    // Comparing sizes is enough to show the whole file was moved, without reading it back.
    EXPECT_EQ(std::filesystem::file_size(dir.path / kept[0]),
              FilePreferenceStore::kMaxFileBytes + 1);
    // Moving the file away freed its name, so saving stays allowed, unlike with a FIFO or
    // directory.
    EXPECT_TRUE(store.SavingRefused().empty());
}

TEST(FilePreferenceStore, LeftoversOfAnInterruptedSaveAreRemovedOnLoad) {
    TempDirectory dir;
    dir.Write("prefs.json", R"({"a":"committed"})");
    dir.Write("prefs.json.tmp-abc123", R"({"a":"half-writ)");
    FilePreferenceStore store(dir.path);
    // The temporary file never replaced prefs.json, so its half-written value must not be
    // considered.
    EXPECT_EQ(store.GetString("a"), "committed");
    EXPECT_EQ(dir.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
}

TEST(FilePreferenceStore, LeftoversOfAnInterruptedSideFileAreRemovedOnLoad) {
    TempDirectory dir;
    dir.Write("GameSave.corrupt.tmp-abc123", "half");
    dir.Write("prefs.corrupt.tmp-abc123", "");
    // This shares only the ".tmp-" part with the two names above; a cleanup matching on that alone
    // would delete files that belong to something else.
    dir.Write("notes.tmp-abc123", "not ours");
    // There is no prefs.json in this directory, so the cleanup must not depend on having a file to
    // load.
    FilePreferenceStore store(dir.path);
    EXPECT_EQ(dir.FilesStartingWith("GameSave"), std::vector<std::string>{});
    EXPECT_EQ(dir.FilesStartingWith("prefs"), std::vector<std::string>{});
    EXPECT_EQ(dir.FilesStartingWith("notes"), std::vector<std::string>{"notes.tmp-abc123"});
}

TEST(CorruptFileKeeper, ACopyThatCannotBeWrittenLeavesNothing) {
    TempDirectory dir;
    std::string error;
    // The target directory does not exist and must not be created for the copy.
    EXPECT_FALSE(CorruptFileKeeper::KeepCopy(dir.path / "missing", "GameSave", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.FilesStartingWith(""), std::vector<std::string>{});
}

TEST(CorruptFileKeeper, NeverReplacesAnEarlierSideFile) {
    TempDirectory dir;
    std::string error;
    auto first = CorruptFileKeeper::KeepCopy(dir.path, "GameSave", "one", error);
    auto second = CorruptFileKeeper::KeepCopy(dir.path, "GameSave", "two", error);
    dir.Write("prefs.json", "three");
    // MoveAside gets the same base name as the two copies, so the names must stay distinct across
    // both ways of making a side file.
    auto third = CorruptFileKeeper::MoveAside(dir.path / "prefs.json", "GameSave", error);
    // Fatal on purpose: the results are dereferenced below, which needs all three to hold a path.
    ASSERT_TRUE(first && second && third) << error;
    EXPECT_NE(*first, *second);
    EXPECT_NE(*second, *third);
    EXPECT_EQ(dir.Read(first->filename().string()), "one");
    EXPECT_EQ(dir.Read(second->filename().string()), "two");
    // Contents settle what the two name checks leave open: had the third taken the first one's
    // name, that file would now read "three".
    EXPECT_EQ(dir.Read(third->filename().string()), "three");
}
