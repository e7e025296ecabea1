/*
 * Runs the money locks from touch to open spot, driven by events and by one update per frame. On
 * load each lock's objects are set to match its saved state, and every money change sets the glow
 * again. A touch on an affordable lock raises the payment and queues a coroutine, which OnUpdate
 * advances until the spot is open. The component's two flags carry the state: isLock stays true
 * through the whole animation, and isMoving marks the part already paid for.
 */
#include "game/progression/ObjectLockSystem.h"

#include <algorithm>
#include <string>

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "game/model/GameStat.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/ObjectLockGroup.h"
#include "game/model/ResourcesData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/WorldText.h"

namespace {

void SetShown(Transform* transform, bool shown) {
    if (transform) transform->sceneObject()->SetActive(shown);
}

}  // namespace

int ObjectLockSystem::AdditiveParam() {
    // Looked up on the first call and kept for all later ones.
    static const int id = Shader::PropertyToID("_Additive");
    return id;
}

void ObjectLockSystem::SetupEvents() {
    gameEvent->onOneTouchEntityBegin.Subscribe<&ObjectLockSystem::OnOneTouchEntityBegin>(this);
    gameEvent->onFluctuateMoney.Subscribe<&ObjectLockSystem::OnFluctuateMoney>(this);
}

// The locks' look follows the restored lock states. The glow is left as authored until
// the money first changes.
void ObjectLockSystem::OnLoaded() {
    if (!resources) resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    entityManager->Foreach<ObjectLockGroup>(
        [this](ObjectLockGroup& group) { SetupLockComponent(group); });
}

void ObjectLockSystem::SetupLockComponent(ObjectLockGroup& group) {
    ObjectLockComponent* lock = group.data1;
    if (lock->isLock) {
        SetShown(lock->lockSpotObjectTransform, false);
        // Only money locks get a price text; other kinds of lock keep theirs as authored.
        if (lock->lockType == LockType::Money && lock->moneyText) {
            lock->moneyText->sceneObject()->SetActive(true);
            lock->moneyText->text = "$ " + gameStat->ConvertNumberTextUnit(lock->requireMoney);
        }
    } else {
        SetShown(lock->lockObjectTransform, false);
        SetShown(lock->lockSpotObjectTransform, true);
    }
}

void ObjectLockSystem::OnFluctuateMoney() {
    entityManager->Foreach<ObjectLockGroup>(
        [this](ObjectLockGroup& group) { SetupUnlockEffect(group); });
}

void ObjectLockSystem::SetupUnlockEffect(ObjectLockGroup& group) {
    const ObjectLockComponent* lock = group.data1;
    if (!lock->isLock || lock->lockType != LockType::Money) return;
    // The exact price is enough, as in the touch check: at a price of 500, money of 500 gives 0.6
    // and 499 gives 0.0.
    const float additive =
        gameStat->currentMoney >= lock->requireMoney ? effectAdditive : defaultAdditive;
    for (Renderer* renderer : lock->renderers) {
        if (!renderer) continue;
        // The block is shared, so it is filled from this renderer first; otherwise values read
        // from the previous one would be written here.
        renderer->GetPropertyBlock(materialPropertyBlock);
        materialPropertyBlock.SetFloat(AdditiveParam(), additive);
        renderer->SetPropertyBlock(materialPropertyBlock);
    }
}

// Paid once: a lock already unlocking ignores every further touch. A negative price
// (broken content) would hand out money, so such a lock never opens.
void ObjectLockSystem::OnOneTouchEntityBegin(Corvel::Entity* entity, glm::vec3, const RaycastHit&) {
    if (!entity) return;
    ObjectLockComponent* lock = entity->GetComponent<ObjectLockComponent>();
    if (!lock || !lock->isLock || lock->isMoving) return;
    if (lock->lockType != LockType::Money) return;
    // A price of zero passes both tests, so such a lock opens for free.
    if (lock->requireMoney < 0 || gameStat->currentMoney < lock->requireMoney) return;
    // Marked first: the record written with the payment takes the spot as open.
    lock->isMoving = true;
    gameEvent->onStartUnlockObject.Raise();
    // Only the price is announced; this class does not change currentMoney itself.
    gameEvent->onUnlockObjectByMoney.Raise(lock->requireMoney);
    if (walking)
        startedAnimations.push_back(UnlockIE(lock));
    else
        unlockAnimations.push_back(UnlockIE(lock));
}

void ObjectLockSystem::OnUpdate(float deltaTime) {
    // Stored before any routine runs, because UnlockIE reads it to move its clock on.
    frameTime = deltaTime;
    walking = true;
    // Walked from the back so that an erase shifts only routines already advanced: if 1 of 0, 1, 2
    // ends, 2 moves into its place and 0 is still next.
    for (std::size_t i = unlockAnimations.size(); i-- > 0;)
        if (!unlockAnimations[i].Advance()) unlockAnimations.erase(unlockAnimations.begin() + i);
    walking = false;
    if (!startedAnimations.empty()) {
        // Joined after the walk, so these routines get their first Advance from this list in the
        // next update.
        for (Routine& routine : startedAnimations) unlockAnimations.push_back(std::move(routine));
        startedAnimations.clear();
    }
}

float ObjectLockSystem::EaseInOut(float t) const {
    return std::clamp(resources ? resources->easeInOut.Evaluate(t) : t, 0.0f, 1.0f);
}

// The content ends exactly at its authored size, whatever the frame times were: the last
// step of the grow comes before the curve reaches its end.
Routine ObjectLockSystem::UnlockIE(ObjectLockComponent* objectLockComponent) {
    // The component and both transforms are held across frames, so they must outlive the routine.
    Transform* lockObject = objectLockComponent->lockObjectTransform;
    Transform* spotObject = objectLockComponent->lockSpotObjectTransform;
    float elapsed = 0.0f;
    const glm::vec3 startScale = lockObject ? lockObject->localScale : zeroScale;
    while (elapsed < lockEffectPeriod) {
        // Seconds go straight into the curve, which fits only because lockEffectPeriod is 1. With
        // a period of 2 the value would have to be divided by it, or a linear curve would be done
        // halfway.
        const float t = EaseInOut(elapsed);
        if (lockObject) lockObject->localScale = startScale + (zeroScale - startScale) * t;
        elapsed += frameTime;
        co_await NextFrame{};
    }
    SetShown(lockObject, false);
    elapsed = 0.0f;
    // The authored size must be read before the next lines set the scale to zero; read later, the
    // spot would grow to nothing.
    const glm::vec3 targetScale = spotObject ? spotObject->localScale : zeroScale;
    if (spotObject) {
        spotObject->localScale = zeroScale;
        spotObject->sceneObject()->SetActive(true);
    }
    while (elapsed < lockEffectPeriod) {
        const float t = EaseInOut(elapsed);
        if (spotObject) spotObject->localScale = zeroScale + (targetScale - zeroScale) * t;
        elapsed += frameTime;
        co_await NextFrame{};
    }
    if (spotObject) spotObject->localScale = targetScale;
    // Both flags change before the event, since a listener may read isLock, as the tutorial's
    // IsInitLockOpen does.
    objectLockComponent->isMoving = false;
    objectLockComponent->isLock = false;
    gameEvent->onUnlockObject.Raise();
}
