// NewFishPanel: the panel that greets each kind's first catch, and the time it stops.
#include "game/progression/NewFishPanel.h"

#include "framework/GameEvent.h"
#include "game/hud/NewFishUI.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

// Greets the first catch of each kind. CheckIsNewFish marks the kind in gameStat->getFishStatus,
// then shows the panel, or queues the kind if the panel is already up. Time stays stopped until
// OnCloseNewFishUI finds the queue empty, so each close either shows the next kind or lets the
// game run again.
void NewFishPanel::Bind(GameStat* stat, Corvel::GameEvent* events) {
    gameStat = stat;
    gameEvent = events;
}

void NewFishPanel::OnLoaded() {
    waitingNewFishes.reserve(GameStat::GetTypeNum<FishType>());
}

bool NewFishPanel::CanShow(const NewFishUI* panel) {
    return panel && panel->continueButton;
}

void NewFishPanel::CheckIsNewFish(GetFishEffectComponent* getFishEffectComponent) {
    if (!getFishEffectComponent) return;
    const FishType fishType = getFishEffectComponent->fishType;
    const int kind = static_cast<int>(fishType);
    auto& seen = gameStat->getFishStatus;
    if (kind < 0 || kind >= static_cast<int>(seen.size()) || seen[kind]) return;
    // Marked even when no panel can be shown, so onGetNewFish is not raised again for the kind and
    // it cannot queue twice.
    seen[kind] = true;
    NewFishUI* panel = gameStat->newFishUI;
    const bool show = CanShow(panel);
    if (show && panel->sceneObject()->ActiveSelf())
        waitingNewFishes.push_back(fishType);
    else if (show)
        ShowNewFish(fishType);
    gameEvent->onGetNewFish.Raise(fishType);
    if (show) Time::timeScale = 0.0f;
}

void NewFishPanel::ShowNewFish(FishType fishType) {
    NewFishUI* panel = gameStat->newFishUI;
    panel->Setup(gameStat->GetFishDataPerFishType(fishType));
    panel->sceneObject()->SetActive(true);
}

void NewFishPanel::OnCloseNewFishUI() {
    if (!waitingNewFishes.empty()) {
        const FishType next = waitingNewFishes.front();
        // Taken from the front, so kinds appear in the order they were caught.
        waitingNewFishes.erase(waitingNewFishes.begin());
        ShowNewFish(next);
        // Leaves before timeScale is restored: the panel stays open and the game stays stopped.
        return;
    }
    Time::timeScale = 1.0f;
    if (gameStat->newFishUI) gameStat->newFishUI->sceneObject()->SetActive(false);
}
