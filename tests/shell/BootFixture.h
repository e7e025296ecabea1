// BootFixture: boots a small game scene from tests/fixtures/shell on a memory preference
// store, with hand-driven 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ECSDefinition.h"
#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/GameMain.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"

class BootFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        RegisterAllTypes();
        Singleton::Reset();
        Time::Reset();
        Random::InitState(7);
        auto store = std::make_unique<MemoryPreferenceStore>();
        prefs = store.get();
        PreferenceStore::SetCurrent(std::move(store));
        AssetDatabase::SetContentRoot(ANGLERS_FIXTURES_DIR "/shell");
        AssetDatabase::SetAsyncCompletesAtOnce(true);
        engine = std::make_unique<Engine>();
        InstallEngineFacilities(*engine);
        AssetDatabase::Attach(*engine);
    }

    void TearDown() override {
        engine.reset();
        Singleton::Reset();
        AssetDatabase::Reset();
    }

    // Builds the scene and returns its boot behaviour, before any frame has run.
    template <class T = GameMain>
    T* LoadScene(const std::string& name = "GameScene") {
        if (!engine->LoadSceneNow(name)) {
            ADD_FAILURE() << "scene " << name << " did not build";
            return nullptr;
        }
        T* found = nullptr;
        for (auto& object : engine->scene()->Objects())
            if (auto* main = object->GetComponent<T>()) found = main;
        EXPECT_NE(found, nullptr);
        return found;
    }

    // Runs frames until loading has finished; the number of frames it took.
    int RunUntilLoaded(GameMain& main, int limit = 120) {
        int frames = 0;
        while (!main.IsLoaded() && frames < limit) {
            engine->Tick(Frame);
            ++frames;
        }
        EXPECT_TRUE(main.IsLoaded());
        return frames;
    }

    template <class T = GameMain>
    T* Boot(const std::string& name = "GameScene") {
        T* main = LoadScene<T>(name);
        if (main) RunUntilLoaded(*main);
        return main;
    }

    // Puts a save record into the store as if a previous run had written it.
    void StoreSave(const std::string& json) { prefs->SetString("GameSave", json); }
    // The stored record as the end of the frame leaves it: progress is written once a frame,
    // and events raised between frames (as these tests raise them) are written first.
    std::string StoredSave() const {
        Singleton::WriteIfChanged();
        return prefs->GetString("GameSave");
    }

    std::unique_ptr<Engine> engine;
    MemoryPreferenceStore* prefs = nullptr;
};
