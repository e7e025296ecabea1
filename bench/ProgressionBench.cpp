// Logic frames of the shipped game with the shadows swimming, the camera flying and locks
// unlocking: the whole host's frame on the tutorial level (27 shadows), the same with ten
// times the shadows, and the camera flight and unlock routines advanced on their own.
// Every case reports `allocs`, the heap allocations per frame: a steady frame makes none.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BootedGameScene.h"
#include "framework/EntityManager.h"
#include "framework/MasterSystem.h"
#include "game/fishing/FishShadowMovementSystem.h"
#include "game/model/FishShadowGroup.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/ObjectLockGroup.h"
#include "game/model/Stage.h"
#include "game/progression/CameraMovementSystem.h"
#include "game/progression/ObjectLockSystem.h"
#include "platform/scene/InstantiateTarget.h"
#include "platform/scene/Scene.h"
#include "shell/GameMain.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

using bench::BootedGameScene;

int Shadows(BootedGameScene& game) {
    int count = 0;
    game.main->masterSystem->entityManager->Foreach<FishShadowGroup>(
        [&](FishShadowGroup&) { ++count; });
    return count;
}

// The host's frame; the argument is how many times the level's shadows swim (1: shipped).
void BM_LogicFrameWithShadows(benchmark::State& state) {
    BootedGameScene game;
    if (!game.Booted()) {
        state.SkipWithError("the game scene did not boot");
        return;
    }
    auto* shadows = game.System<FishShadowMovementSystem>();
    InstantiateTarget into(*game.engine->scene());
    for (int extra = 1; extra < state.range(0); ++extra)
        for (Stage* stage : game.main->gameStat.currentLevel->stages)
            shadows->SetupFishShadow(stage);
    Corvel::MasterSystem& host = *game.main->masterSystem;
    for (int i = 0; i < 120; ++i) host.OnUpdate(Frame);  // settle
    const auto before = AllocationCounter::Count();
    for (auto _ : state) host.OnUpdate(Frame);
    AllocationCounter::Report(state, before);
    state.counters["shadows"] = Shadows(game);
}
BENCHMARK(BM_LogicFrameWithShadows)->ArgName("times")->Arg(1)->Arg(10);

// A camera flight and every lock of the level unlocking, advanced with the clock stopped
// so that they never end.
void BM_FlightAndUnlocksInProgress(benchmark::State& state) {
    BootedGameScene game;
    if (!game.Booted()) {
        state.SkipWithError("the game scene did not boot");
        return;
    }
    auto* camera = game.System<CameraMovementSystem>();
    auto* locks = game.System<ObjectLockSystem>();
    GameStat& stat = game.main->gameStat;
    camera->cameraAnimation = camera->CameraAreaMovementIE(stat.currentLevel->stages.back(), 1.0f);
    stat.currentMoney = 1000000;
    int unlocking = 0;
    game.main->masterSystem->entityManager->Foreach<ObjectLockGroup>([&](ObjectLockGroup& group) {
        if (!group.data1->isLock) return;
        group.data1->isMoving = true;
        locks->unlockAnimations.push_back(locks->UnlockIE(group.data1));
        ++unlocking;
    });
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        camera->OnUpdate(0.0f);
        locks->OnUpdate(0.0f);
    }
    AllocationCounter::Report(state, before);
    state.counters["unlocks"] = unlocking;
    if (!camera->IsMoving() ||
        locks->unlockAnimations.size() != static_cast<std::size_t>(unlocking))
        state.SkipWithError("a routine ended");
}
BENCHMARK(BM_FlightAndUnlocksInProgress);

}  // namespace
