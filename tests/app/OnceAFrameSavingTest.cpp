// Progress is written once a frame: however many changes a frame makes, the record goes to
// the store once, at the frame's end; a frame that changes nothing writes nothing. A save
// command, a quit, the end of the input and a scene load write at once what is not yet
// written. Changes made between frames stand for a change that a stop could catch unwritten.
#include <sstream>

#include "app/ControlLoop.h"
#include "game/model/FishType.h"
#include "platform/scene/Engine.h"
#include "tests/app/ControlFixture.h"

namespace {

constexpr int HarbourRod = 1;  // the Harbour's free rod spot

class OnceAFrameSaving : public ControlFixture {
protected:
    int Writes() const { return prefs->SaveCount(); }
    // The money of the record last handed to the store; -1 before the first.
    long StoredMoney() const {
        auto it = prefs->Saved().find(Singleton::SaveDataPath);
        return it == prefs->Saved().end() ? -1 : SaveData::FromJson(it->second).data.money;
    }
    // A change of the record made between frames, as a handler would make it.
    static void ChangeMoneyUnwritten(long money) {
        Singleton::instance->saveData.money = money;
        Singleton::Save();
    }
};

}  // namespace

TEST_F(OnceAFrameSaving, ACatchThatChangesTheRecordSeveralTimesWritesItOnceAtTheFrameEnd) {
    // Kinds unseen, so the first catch also shows its kind as new.
    SaveData save = SaveData::FromJson(FinishedTutorialRecord(1000, false)).data;
    save.existCharacterInfos = {{0, HarbourRod}};
    Start(save.ToJson());
    int changes = 0;
    bool caught = false;
    Events().onGetFishStage.Subscribe(this, [&](Stage*) { ++changes; });
    Events().onChangedProgress.Subscribe(this, [&] { ++changes; });
    Events().onGetNewFish.Subscribe(this, [&](FishType) { ++changes; });
    Events().onCaughtFish.Subscribe(this, [&](GetFishEffectComponent*, Stage*) { caught = true; });

    for (int frame = 0; frame < 60 * 60 && !caught; ++frame) {
        changes = 0;
        const int before = Writes();
        Step(1);
        if (!caught) continue;
        EXPECT_GE(changes, 2) << "a catch changes the record more than once";
        EXPECT_EQ(Writes() - before, 1) << "and its frame writes it once";
        EXPECT_EQ(prefs->Saved().at(Singleton::SaveDataPath),
                  Singleton::instance->saveData.ToJson())
            << "the write comes after every change of the frame";
    }
    ASSERT_TRUE(caught) << "no catch within a minute";
}

TEST_F(OnceAFrameSaving, FramesThatChangeNothingWriteNothing) {
    Start(FinishedTutorialRecord());
    Step(2);
    const int before = Writes();
    Step(120);
    EXPECT_EQ(Writes(), before);
    EXPECT_FALSE(Singleton::HasUnwrittenChange());
}

TEST_F(OnceAFrameSaving, ASaveCommandWritesAtOnceChangedOrNot) {
    Start(FinishedTutorialRecord());
    ChangeMoneyUnwritten(4242);
    const int before = Writes();
    EXPECT_NE(StoredMoney(), 4242);
    EXPECT_EQ(Send({{"cmd", "save"}}), Json({{"ok", true}}));
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_EQ(StoredMoney(), 4242);
    EXPECT_EQ(Send({{"cmd", "save"}}), Json({{"ok", true}}));
    EXPECT_EQ(Writes(), before + 2) << "asked for, a save is written even when nothing changed";
    Step(1);
    EXPECT_EQ(Writes(), before + 2) << "and the frame after it owes nothing";
}

TEST_F(OnceAFrameSaving, TheNextFrameEndWritesAChangeMadeBetweenFrames) {
    Start(FinishedTutorialRecord());
    ChangeMoneyUnwritten(4242);
    const int before = Writes();
    Step(1);
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_EQ(StoredMoney(), 4242);
}

TEST_F(OnceAFrameSaving, AQuitOrTheEndOfTheInputWritesWhatIsNotYetWritten) {
    struct Case {
        const char* name;
        const char* input;
    } cases[] = {{"quit", "{\"cmd\":\"quit\"}\n"}, {"end of input", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(FinishedTutorialRecord());
        ChangeMoneyUnwritten(4242);
        std::istringstream in(c.input);
        std::ostringstream out;
        EXPECT_EQ(ControlLoop::Run(*game, in, out), 0) << out.str();
        EXPECT_EQ(StoredMoney(), 4242);
        EXPECT_FALSE(Singleton::HasUnwrittenChange());
    }
}

TEST_F(OnceAFrameSaving, ASceneLoadWritesWhatTheOldSceneLeftUnwritten) {
    Start(FinishedTutorialRecord());
    ChangeMoneyUnwritten(4242);
    const int before = Writes();
    ASSERT_TRUE(game->GetEngine().LoadSceneNow("GameScene"));
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_EQ(StoredMoney(), 4242);
}
