// ControlFixture: the shipped game booted headless on a memory store and driven through the
// control interface, as a bot or a test script would. Scenarios that are not about the
// tutorial start from a record whose tutorial is finished.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ControlInterface.h"
#include "app/SteppedGame.h"
#include "framework/MasterSystem.h"
#include "platform/content/AssetDatabase.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/GameMain.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"

class ControlSession {
public:
    using Json = nlohmann::ordered_json;

    ControlSession() = default;
    ControlSession(const ControlSession&) = delete;
    ControlSession& operator=(const ControlSession&) = delete;

    // A first run's record with the tutorial finished and the given money. Every kind of
    // fish counts as seen, so no new-fish panel stops the time, unless `kindsSeen` is false.
    static std::string FinishedTutorialRecord(int money = 1000, bool kindsSeen = true) {
        ControlSession probe;
        probe.Start("");
        SaveData save = Singleton::instance->saveData;
        save.tutorialState = TutorialState::Finish;
        save.money = money;
        if (kindsSeen) save.GetFishStatus.Foreach([](auto& element) { element.value = true; });
        return save.ToJson();
    }

    ~ControlSession() { Stop(); }

    // Boots the game on a store holding `record` (empty: a first run), with the shipped
    // content unless another folder is given.
    void Start(const std::string& record, SteppedGame::Options options = {},
               const std::string& content = ANGLERS_CONTENT_DIR) {
        Stop();
        RegisterAllTypes();
        Singleton::Reset();
        Time::Reset();
        auto store = std::make_unique<MemoryPreferenceStore>();
        prefs = store.get();
        if (!record.empty()) prefs->SetString(Singleton::SaveDataPath, record);
        PreferenceStore::SetCurrent(std::move(store));
        AssetDatabase::SetContentRoot(content);
        game = std::make_unique<SteppedGame>(options);
        std::string error;
        ASSERT_TRUE(game->Boot(error)) << error;
        control = std::make_unique<ControlInterface>(*game);
    }

    void Stop() {
        control.reset();
        game.reset();
        Singleton::Reset();
        AssetDatabase::Reset();
        Screen::Reset();
        Time::Reset();
    }

    Json Send(const Json& command) { return Json::parse(control->Handle(command.dump())); }
    Json State() { return Send({{"cmd", "state"}}); }
    void Step(int frames) { Send({{"cmd", "step"}, {"frames", frames}}); }
    void Touch(const char* phase, double x, double y, int finger = 0) {
        const Json answer =
            Send({{"cmd", "touch"}, {"phase", phase}, {"finger", finger}, {"x", x}, {"y", y}});
        ASSERT_EQ(answer, Json({{"ok", true}})) << answer.dump();
    }
    // Down and up at one point; the two changes take two frames.
    void Tap(double x, double y) {
        Touch("began", x, y);
        Touch("ended", x, y);
        Step(2);
    }

    // The centre of the HUD widget with that scene path.
    static std::pair<double, double> Centre(const Json& state, const std::string& path) {
        for (const Json& widget : state["ui"])
            if (widget["path"] == path) {
                const Json& r = widget["rect"];
                return {r[0].get<double>() + r[2].get<double>() / 2,
                        r[1].get<double>() + r[3].get<double>() / 2};
            }
        ADD_FAILURE() << "no widget " << path;
        return {0, 0};
    }
    static const Json& Spot(const Json& state, int id) {
        for (const Json& spot : state["spots"])
            if (spot["id"] == id) return spot;
        static const Json none;
        ADD_FAILURE() << "no spot " << id;
        return none;
    }

    GameMain& Main() { return *game->Main(); }
    Corvel::GameEvent& Events() { return *Main().masterSystem->gameEvent; }

    MemoryPreferenceStore* prefs = nullptr;
    std::unique_ptr<SteppedGame> game;
    std::unique_ptr<ControlInterface> control;
};

class ControlFixture : public ::testing::Test, public ControlSession {};
