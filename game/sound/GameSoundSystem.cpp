// GameSoundSystem: which event asks for which clip.
#include "game/sound/GameSoundSystem.h"

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Transform.h"

// The three button events carry no argument and share one handler. The paid unlock passes an int,
// so it needs a handler of its own to play the same clip.
void GameSoundSystem::SetupEvents() {
    gameEvent->onCaughtFish.Subscribe<&GameSoundSystem::OnCaughtFish>(this);
    gameEvent->onAddCharacterButtonPushed.Subscribe<&GameSoundSystem::OnPurchased>(this);
    gameEvent->onIncomeUpButtonPushed.Subscribe<&GameSoundSystem::OnPurchased>(this);
    gameEvent->onRodEnhanceButtonPushed.Subscribe<&GameSoundSystem::OnPurchased>(this);
    gameEvent->onUnlockObjectByMoney.Subscribe<&GameSoundSystem::OnUnlockObjectByMoney>(this);
    gameEvent->onUnlockObject.Subscribe<&GameSoundSystem::OnUnlockObject>(this);
}

void GameSoundSystem::OnLoaded() {
    if (!catchSound) catchSound = AssetDatabase::Load<AudioClip>(CatchSoundPath);
    if (!purchaseSound) purchaseSound = AssetDatabase::Load<AudioClip>(PurchaseSoundPath);
    if (!unlockSound) unlockSound = AssetDatabase::Load<AudioClip>(UnlockSoundPath);
}

void GameSoundSystem::OnCaughtFish(GetFishEffectComponent* getFishEffectComponent, Stage*) {
    Corvel::Entity* fish = getFishEffectComponent ? getFishEffectComponent->owner : nullptr;
    // The catch is heard where the fish is. If the component, its owner or the transform is
    // missing, the sound moves to the camera instead of being dropped.
    Play(catchSound, fish && fish->transform ? fish->transform->Position() : ListenerPosition());
}

void GameSoundSystem::OnPurchased() {
    Play(purchaseSound, ListenerPosition());
}

void GameSoundSystem::OnUnlockObjectByMoney(int) {
    Play(purchaseSound, ListenerPosition());
}

void GameSoundSystem::OnUnlockObject() {
    Play(unlockSound, ListenerPosition());
}

void GameSoundSystem::Play(AudioClip* clip, glm::vec3 position) {
    // A clip that is still null after loading raises no event, so that cue stays silent and
    // listeners never receive a null clip.
    if (clip) gameEvent->onPlaySound.Raise(clip, position);
}

glm::vec3 GameSoundSystem::ListenerPosition() const {
    // Read at each sound, so the position follows a moving camera; without gameStat or a camera it
    // is the world origin.
    const Transform* camera = gameStat ? gameStat->mainCameraTransform : nullptr;
    return camera ? camera->Position() : glm::vec3(0.0f);
}
