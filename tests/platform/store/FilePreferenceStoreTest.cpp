// The file backend: what it writes, what it reads back, and that a damaged prefs.json
// is put aside whole instead of crashing or being overwritten unseen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/store/CorruptFileKeeper.h"
#include "platform/store/FilePreferenceStore.h"
#include "tests/platform/TempDirectory.h"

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
    }
    auto onDisk = nlohmann::json::parse(dir.Read("prefs.json"));
    EXPECT_EQ(onDisk, nlohmann::json({{"GameSave", R"({"money":250})"}, {"volume", "0.5"}}));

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
        EXPECT_FALSE(store.HasKey("a"));
        auto kept = dir.FilesStartingWith("prefs.corrupt-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(dir.Read(kept[0]), contents);
        EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.json"));

        store.SetString("a", "fresh");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(FilePreferenceStore(dir.path).GetString("a"), "fresh");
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
    auto kept = dir.FilesStartingWith("prefs.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(dir.Read(kept[0]), contents);
    EXPECT_EQ(dir.Read("prefs.json"), contents) << "the readable file stays until the next save";
}

TEST(FilePreferenceStore, ValuesThatAreNotUtf8StillSave) {
    TempDirectory dir;
    FilePreferenceStore store(dir.path);
    store.SetString("ok", "fine");
    store.SetString("bad", "\xff");
    ASSERT_TRUE(store.Save());
    FilePreferenceStore again(dir.path);
    EXPECT_EQ(again.GetString("ok"), "fine");
    EXPECT_TRUE(again.HasKey("bad"));
    EXPECT_EQ(dir.FilesStartingWith("prefs.corrupt-"), std::vector<std::string>{});
}

TEST(FilePreferenceStore, SaveReportsFailureWhenTheDirectoryIsGone) {
    TempDirectory dir;
    auto gone = dir.path / "gone";
    std::filesystem::create_directory(gone);
    FilePreferenceStore store(gone);
    std::filesystem::remove(gone);
    store.SetString("a", "b");
    EXPECT_FALSE(store.Save());
}

TEST(FilePreferenceStore, LeftoversOfAnInterruptedSaveAreRemovedOnLoad) {
    TempDirectory dir;
    dir.Write("prefs.json", R"({"a":"committed"})");
    dir.Write("prefs.json.tmp-abc123", R"({"a":"half-writ)");
    FilePreferenceStore store(dir.path);
    EXPECT_EQ(store.GetString("a"), "committed");
    EXPECT_EQ(dir.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
}

TEST(CorruptFileKeeper, NeverReplacesAnEarlierSideFile) {
    TempDirectory dir;
    std::string error;
    auto first = CorruptFileKeeper::KeepCopy(dir.path, "GameSave", "one", error);
    auto second = CorruptFileKeeper::KeepCopy(dir.path, "GameSave", "two", error);
    dir.Write("prefs.json", "three");
    auto third = CorruptFileKeeper::MoveAside(dir.path / "prefs.json", "GameSave", error);
    ASSERT_TRUE(first && second && third) << error;
    EXPECT_NE(*first, *second);
    EXPECT_NE(*second, *third);
    EXPECT_EQ(dir.Read(first->filename().string()), "one");
    EXPECT_EQ(dir.Read(second->filename().string()), "two");
    EXPECT_EQ(dir.Read(third->filename().string()), "three");
}
