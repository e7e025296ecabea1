// GameSoundSystem: the game's own sound cues, for the moments no spawned effect announces:
// a fish counted as caught, an upgrade bought or a lock paid for, a spot unlocked. It only
// asks the sound service for the clip (onPlaySound); merges and payments are heard through
// the spawn sounds of their effects. Registered only where there is sound to hear.
#pragma once

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"

class AudioClip;
class GetFishEffectComponent;
class Stage;

class GameSoundSystem : public Corvel::AGameSystem {
public:
    static constexpr const char* CatchSoundPath = "sounds/Catch";
    static constexpr const char* PurchaseSoundPath = "sounds/Purchase";
    static constexpr const char* UnlockSoundPath = "sounds/Unlock";

    // Loaded from content at load unless already given.
    AudioClip* catchSound = nullptr;
    AudioClip* purchaseSound = nullptr;
    AudioClip* unlockSound = nullptr;

    void SetupEvents() override;
    void OnLoaded() override;

    void OnCaughtFish(GetFishEffectComponent* getFishEffectComponent, Stage* stage);
    void OnPurchased();
    void OnUnlockObjectByMoney(int money);
    void OnUnlockObject();

private:
    void Play(AudioClip* clip, glm::vec3 position);
    // Where sounds without a place of their own are heard: at the camera.
    glm::vec3 ListenerPosition() const;
};
