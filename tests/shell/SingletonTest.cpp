// The process-wide store: one Init per process, the tuning asset load with its one-frame
// wait, the progress record read once and written whole, once a frame.
#include <gtest/gtest.h>

#include "framework/ECSDefinition.h"
#include "game/model/ResourcesData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"
#include "tests/framework/ECSDefinitionReset.h"
#include "tests/platform/TempDirectory.h"

namespace {

// A data asset without fields. Registering it gives content a valid type to name that is not
// ResourcesData.
class StoreTestOtherAsset : public DataAsset {
public:
    template <class V>
    void Fields(V&) {}
};

// Advances a routine to its end; the number of Advance calls is the frames it took.
int FramesToFinish(Routine routine) {
    // Starts at 1 because the Advance that returns false is a call too: a routine that ends on its
    // first Advance gives 1, one that waits a single frame gives 2.
    int frames = 1;
    while (routine.Advance()) ++frames;
    return frames;
}

// Fixture that gives each test a store not yet booted, the fixture content and an empty in-memory
// preference store. Tests drive Singleton::Init by hand, so they decide how many frames pass.
class SingletonTest : public testing::Test {
protected:
    void SetUp() override {
        Singleton::Reset();
        // Clears what an earlier test initialised, so that finding the definition initialised
        // later proves that this test's Init did it.
        Corvel::ECSDefinitionReset::Run();
        Time::Reset();
        RegisterAllTypes();
        TypeRegistry::Register<StoreTestOtherAsset>("StoreTestOtherAsset");
        UseContent("content");
        // The raw pointer is taken before ownership moves to PreferenceStore. It lets tests
        // inspect the store and is valid until TearDown replaces the current store.
        auto owned = std::make_unique<MemoryPreferenceStore>();
        store = owned.get();
        PreferenceStore::SetCurrent(std::move(owned));
    }
    void TearDown() override {
        Singleton::Reset();
        PreferenceStore::SetCurrent(nullptr);
        // The flag is process-wide and set by some tests only. The tests that count a waiting
        // frame rely on it being off.
        AssetDatabase::SetAsyncCompletesAtOnce(false);
        AssetDatabase::Reset();
    }
    static void UseContent(const char* folder) {
        AssetDatabase::SetContentRoot(std::string(ANGLERS_FIXTURES_DIR) + "/store/" + folder);
    }

    MemoryPreferenceStore* store = nullptr;
};

}  // namespace

TEST_F(SingletonTest, FirstInitBootsTheStoreWithANewRecord) {
    AssetDatabase::SetAsyncCompletesAtOnce(true);
    // With loads completing at once Init has nothing to wait for and ends on its first Advance.
    EXPECT_EQ(FramesToFinish(Singleton::Init()), 1);
    ASSERT_NE(Singleton::instance, nullptr);
    EXPECT_EQ(Time::targetFrameRate, 60);
    EXPECT_TRUE(Corvel::ECSDefinition::initialized);
    ASSERT_NE(Singleton::instance->resourceData, nullptr);
    // Compares pointers: the store must hold the very asset the database hands out, not a second
    // one.
    EXPECT_EQ(Singleton::instance->resourceData,
              AssetDatabase::Load<ResourcesData>("ResourcesData"));
    EXPECT_EQ(Singleton::instance->saveData.ToJson(), SaveData{}.ToJson());
    EXPECT_EQ(store->SaveCount(), 0) << "booting writes nothing";
}

TEST_F(SingletonTest, PreloadWaitsExactlyOneFrameWhenTheLoadIsNotDoneAtOnce) {
    // Nothing pumps the loads here: after its one frame Preload takes the asset anyway.
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "done at once" : "done later");
        // Both resets are needed on each pass. With the store still booted, the second Init would
        // end in one frame whatever the loading mode, and the expected 2 would never be seen.
        Singleton::Reset();
        AssetDatabase::Reset();
        AssetDatabase::SetAsyncCompletesAtOnce(atOnce);
        EXPECT_EQ(FramesToFinish(Singleton::Init()), atOnce ? 1 : 2);
        ASSERT_NE(Singleton::instance, nullptr);
        EXPECT_NE(Singleton::instance->resourceData, nullptr);
    }
}

TEST_F(SingletonTest, MissingOrWrongTuningAssetLeavesItEmptyAndSaysSo) {
    for (const char* folder : {"empty", "wrongtype"}) {
        SCOPED_TRACE(folder);
        Singleton::Reset();
        UseContent(folder);
        // Stderr is captured around Init alone, so the text searched below comes from the boot.
        testing::internal::CaptureStderr();
        FramesToFinish(Singleton::Init());
        std::string message = testing::internal::GetCapturedStderr();
        ASSERT_NE(Singleton::instance, nullptr);
        EXPECT_EQ(Singleton::instance->resourceData, nullptr);
        EXPECT_NE(message.find("\"ResourcesData\""), std::string::npos) << message;
        EXPECT_EQ(Singleton::instance->saveData.ToJson(), SaveData{}.ToJson())
            << "the record still loads";
    }
}

TEST_F(SingletonTest, ASecondInitKeepsTheRecordInMemoryWithUnsavedChanges) {
    FramesToFinish(Singleton::Init());
    // Kept to show that the second Init leaves the same instance in place, not an equal new one.
    Singleton* first = Singleton::instance.get();
    first->saveData.money = 999;
    first->saveData.existCharacterInfos.emplace_back(1, 3);
    // A stored text that differs must not be read again.
    store->SetString("GameSave", R"({"money":5})");
    // Differs from the 60 that a first boot sets, so a repeated boot would be noticed.
    Time::targetFrameRate = 30;

    EXPECT_EQ(FramesToFinish(Singleton::Init()), 1);
    EXPECT_EQ(Singleton::instance.get(), first);
    EXPECT_EQ(Singleton::instance->saveData.money, 999);
    EXPECT_EQ(Singleton::instance->saveData.existCharacterInfos.size(), 1u);
    EXPECT_EQ(Time::targetFrameRate, 30) << "a later boot changes nothing";
}

TEST_F(SingletonTest, LoadsTheStoredRecordAndSaveWritesItWholeAndFlushes) {
    SaveData stored;
    stored.isInitial = false;
    stored.money = 4321;
    stored.fishingSpotLockData.Add(3, true);
    store->SetString("GameSave", stored.ToJson());
    FramesToFinish(Singleton::Init());
    EXPECT_EQ(Singleton::instance->saveData.ToJson(), stored.ToJson());

    Singleton::instance->saveData.money = 10;
    // Save only asks for a write. WriteIfChanged, called by hand here, does the writing that the
    // engine does at the end of a frame.
    EXPECT_TRUE(Singleton::Save());
    EXPECT_TRUE(Singleton::WriteIfChanged());  // the frame's end
    EXPECT_EQ(store->SaveCount(), 1);
    // Read from what the store has flushed, so this checks the written text and not the record in
    // memory.
    auto saved = SaveData::FromJson(store->Saved().at("GameSave"));
    EXPECT_FALSE(saved.Damaged());
    EXPECT_EQ(saved.data.money, 10);
    EXPECT_TRUE(saved.data.fishingSpotLockData.GetElement(3)->value);

    // Makes the store's flush fail. SaveNow writes without waiting for the frame's end, so it can
    // return that failure to its caller.
    store->saveResult = false;
    EXPECT_FALSE(Singleton::SaveNow()) << "a failed flush is not reported as success";
}

TEST_F(SingletonTest, DamagedStoredProgressIsKeptAsideAndTheGameStarts) {
    TempDirectory dir;
    Singleton::corruptSaveKeeper.emplace(dir.path);
    // Only `money` has the wrong type. The other two fields are valid and must survive the damage.
    const std::string damaged = R"({"money":"lots","level":2,"isInitial":false})";
    store->SetString("GameSave", damaged);
    testing::internal::CaptureStderr();
    FramesToFinish(Singleton::Init());
    std::string message = testing::internal::GetCapturedStderr();

    const SaveData& record = Singleton::instance->saveData;
    // The unreadable field falls back to 250, while the readable ones below keep their stored
    // values.
    EXPECT_EQ(record.money, 250);
    EXPECT_EQ(record.level, 2);
    EXPECT_FALSE(record.isInitial);
    auto kept = dir.FilesStartingWith("GameSave.corrupt-");
    ASSERT_EQ(kept.size(), 1u) << message;
    // The copy set aside must equal the stored text exactly, including the part that could not be
    // read.
    EXPECT_EQ(dir.Read(kept[0]), damaged);
    EXPECT_NE(message.find("/money"), std::string::npos) << message;
}

// Uses no fixture, so no Init runs. The reset removes any instance an earlier test left.
TEST(SingletonWithoutInit, SaveIsRefused) {
    Singleton::Reset();
    EXPECT_FALSE(Singleton::Save());
}

TEST_F(SingletonTest, ASaveBeforeTheRecordIsReadLeavesTheStoredRecordAsItWas) {
    // A quit during start-up lands here: the instance exists, the record is not read yet.
    store->SetString("GameSave", R"({"isInitial":false,"money":4321})");
    // The routine is advanced by hand to stop between its two steps: the instance is made, but the
    // record has not been read.
    Routine init = Singleton::Init();
    ASSERT_TRUE(init.Advance()) << "the tuning asset load waits one frame";
    ASSERT_TRUE(Singleton::instance);
    EXPECT_FALSE(Singleton::HasRecord());
    // A write at this point would replace the player's 4321 with a new record, so it has to be
    // refused until HasRecord is true.
    EXPECT_FALSE(Singleton::SaveNow());
    EXPECT_EQ(store->SaveCount(), 0);
    EXPECT_EQ(store->GetString("GameSave"), R"({"isInitial":false,"money":4321})");
    // Lets the boot finish. The same call that was refused before is then accepted.
    while (init.Advance()) {
    }
    EXPECT_TRUE(Singleton::HasRecord());
    EXPECT_TRUE(Singleton::Save());
}

// However often a frame calls Save, the engine's end of the frame writes the record once,
// with every change; a frame without a Save writes nothing.
TEST_F(SingletonTest, SavesOfOneFrameAreWrittenOnceAtItsEnd) {
    FramesToFinish(Singleton::Init());
    Engine engine;
    engine.SetSceneFactory(
        [](Engine& e, const std::string& name) { return std::make_unique<Scene>(name, &e); });
    ASSERT_TRUE(engine.LoadSceneNow("s"));
    bool changing = true;
    // Starts at -1 so that the 0 expected below proves the Render phase ran and saw no write.
    int writtenDuringTheFrame = -1;
    // Three Saves in one Input phase, each with another amount. Only the last, 3, may reach the
    // store.
    engine.AddPhase(EnginePhase::Input, [&](Scene&, float) {
        if (!changing) return;
        for (int money : {1, 2, 3}) {
            Singleton::instance->saveData.money = money;
            EXPECT_TRUE(Singleton::Save());
        }
    });
    engine.AddPhase(EnginePhase::Render,
                    [&](Scene&, float) { writtenDuringTheFrame = store->SaveCount(); });
    // This counter belongs to the process and may already be above zero, so the test compares the
    // difference.
    const unsigned long writesBefore = Singleton::SaveCount();
    engine.Tick(1.0f / 60);
    EXPECT_EQ(writtenDuringTheFrame, 0) << "nothing is written before the frame ends";
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_EQ(SaveData::FromJson(store->Saved().at("GameSave")).data.money, 3);
    EXPECT_EQ(Singleton::SaveCount() - writesBefore, 1u);

    changing = false;
    engine.Tick(1.0f / 60);
    EXPECT_EQ(store->SaveCount(), 1) << "a frame without a change writes nothing";
}
