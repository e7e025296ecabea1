// Money locks in a small world: the look at load, the glow that follows the money, a
// payment taken once however many touches come, the two-part unlock with known easing,
// and what does nothing (a lock out of reach, an open spot, a touch on something else).
#include "game/progression/ObjectLockSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Entity.h"
#include "game/model/ObjectLockComponent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/WorldText.h"
#include "tests/game/SystemWorld.h"

namespace {

struct Lock {
    Corvel::Entity* entity = nullptr;
    ObjectLockComponent* component = nullptr;
    Transform* lockObject = nullptr;
    Transform* content = nullptr;
    WorldText* price = nullptr;
    std::vector<Renderer*> renderers;
};

class MoneyLocks : public ::testing::Test, public SystemWorld {
protected:
    MoneyLocks() {
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<ObjectLockSystem>());
        locks = Host<ObjectLockSystem>(std::move(systems));
        locks->resources = &resources;
        // What the money half and the save record do with a payment.
        Events().onStartUnlockObject.Subscribe(this, [this] { ++paymentsMarked; });
        Events().onUnlockObjectByMoney.Subscribe(this, [this](int price) {
            payments.push_back(price);
            stat.currentMoney -= price;
        });
        Events().onUnlockObject.Subscribe(this, [this] { ++unlocked; });
    }

    Lock MakeLock(int price, bool isLock, glm::vec3 contentScale = glm::vec3(1.0f)) {
        Lock lock;
        SceneObject* spot = Object("Spot");
        SceneObject* lockObject = Object("Lock", &spot->transform());
        SceneObject* content = Object("Content", &spot->transform());
        content->transform().localScale = contentScale;
        SceneObject* text = Object("Price", &lockObject->transform());
        text->SetActive(false);
        for (const char* part : {"Body", "Base"}) {
            SceneObject* shape = Object(part, &lockObject->transform());
            lock.renderers.push_back(shape->AddBehaviour<MeshRenderer>());
        }
        auto* authored = spot->AddBehaviour<Corvel::EntityComponent>();
        auto component = std::make_unique<ObjectLockComponent>();
        component->isLock = isLock;
        component->requireMoney = price;
        component->renderers = lock.renderers;
        component->lockObjectTransform = &lockObject->transform();
        component->lockSpotObjectTransform = &content->transform();
        component->moneyText = text->AddBehaviour<WorldText>();
        lock.component = component.get();
        authored->components.push_back(std::move(component));
        lock.entity = Announce(authored);
        lock.lockObject = &lockObject->transform();
        lock.content = &content->transform();
        lock.price = lock.component->moneyText;
        return lock;
    }

    void Touch(const Lock& lock) { Events().onOneTouchEntityBegin.Raise(lock.entity, {}, {}); }
    static float Additive(const Renderer* renderer) {
        return renderer->PropertyBlock().GetFloat(ObjectLockSystem::AdditiveParam());
    }
    static bool Shown(const Transform* t) { return t->sceneObject()->ActiveSelf(); }

    ObjectLockSystem* locks = nullptr;
    std::vector<int> payments;
    int paymentsMarked = 0;
    int unlocked = 0;
};

TEST_F(MoneyLocks, AtLoadALockedSpotShowsItsPriceAndAnOpenOneItsContent) {
    Lock shut = MakeLock(1500, true);
    Lock open = MakeLock(180, false);
    host->OnLoaded();
    EXPECT_FALSE(Shown(shut.content));
    EXPECT_TRUE(Shown(shut.lockObject));
    EXPECT_TRUE(Shown(shut.price->transform()));
    EXPECT_EQ(shut.price->text, "$ 1.5K");
    EXPECT_FALSE(Shown(open.lockObject));
    EXPECT_TRUE(Shown(open.content));
    EXPECT_EQ(open.content->localScale, glm::vec3(1.0f)) << "no animation for an open spot";
    for (const Renderer* renderer : shut.renderers)
        EXPECT_FALSE(renderer->HasPropertyBlock()) << "the authored look until money changes";
}

TEST_F(MoneyLocks, TheGlowFollowsWhetherTheMoneyCoversThePrice) {
    Lock lock = MakeLock(180, true);
    Lock open = MakeLock(10, false);
    host->OnLoaded();
    struct Case {
        int money;
        float additive;
    };
    for (const Case c : {Case{179, 0.0f}, Case{180, 0.6f}, Case{5000, 0.6f}, Case{0, 0.0f}}) {
        stat.currentMoney = c.money;
        Events().onFluctuateMoney.Raise();
        for (const Renderer* renderer : lock.renderers)
            EXPECT_FLOAT_EQ(Additive(renderer), c.additive) << "money " << c.money;
    }
    for (const Renderer* renderer : open.renderers) EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST_F(MoneyLocks, ALockIsPaidOnceEvenWhenTouchedAgainWhileItUnlocks) {
    Lock lock = MakeLock(180, true);
    host->OnLoaded();
    stat.currentMoney = 1000;
    Touch(lock);
    Touch(lock);
    Frames(30, 1.0f / 60.0f);
    Touch(lock);
    EXPECT_EQ(payments, std::vector<int>{180});
    EXPECT_EQ(paymentsMarked, 1);
    EXPECT_EQ(stat.currentMoney, 820);
    EXPECT_EQ(locks->unlockAnimations.size(), 1u);
    Frames(200, 1.0f / 60.0f);
    Touch(lock);  // open now: not for sale again
    EXPECT_EQ(payments.size(), 1u);
    EXPECT_EQ(unlocked, 1);
}

TEST_F(MoneyLocks, ThePaymentIsMarkedOnTheLockBeforeItIsTaken) {
    Lock lock = MakeLock(180, true);
    host->OnLoaded();
    stat.currentMoney = 180;
    bool movingWhenMarked = false;
    Events().onStartUnlockObject.Subscribe(this,
                                           [&] { movingWhenMarked = lock.component->isMoving; });
    Touch(lock);
    EXPECT_TRUE(movingWhenMarked);
    EXPECT_EQ(stat.currentMoney, 0) << "the whole money buys a lock of that price";
    EXPECT_TRUE(lock.component->isLock) << "locked for everybody until the unlock has played";
}

TEST_F(MoneyLocks, TouchesThatBuyNothing) {
    Lock dear = MakeLock(180, true);
    Lock open = MakeLock(10, false);
    Lock broken = MakeLock(-50, true);  // a negative price would hand out money
    host->OnLoaded();
    stat.currentMoney = 179;
    Touch(dear);
    Touch(open);
    Touch(broken);
    Events().onOneTouchEntityBegin.Raise(nullptr, {}, {});
    SceneObject* plain = Object("Plain");
    auto* authored = plain->AddBehaviour<Corvel::EntityComponent>();
    Events().onOneTouchEntityBegin.Raise(Announce(authored), {}, {});
    Frames(150, 1.0f / 60.0f);
    EXPECT_TRUE(payments.empty());
    EXPECT_EQ(stat.currentMoney, 179);
    EXPECT_TRUE(dear.component->isLock);
    EXPECT_FALSE(dear.component->isMoving);
    EXPECT_TRUE(broken.component->isLock);
    EXPECT_EQ(unlocked, 0);
}

// With 3t² − 2t³ and quarter-second frames: the lock shrinks over four frames, the fifth
// hides it and starts the content at zero, which grows over the next four and lands on
// its authored size in the ninth; only then is the spot open.
TEST_F(MoneyLocks, TheUnlockShrinksTheLockThenGrowsTheContentWithTheEasing) {
    Lock lock = MakeLock(100, true, glm::vec3(2.0f));
    host->OnLoaded();
    stat.currentMoney = 100;
    Touch(lock);
    struct Step {
        float lockScale;
        bool lockShown;
        float contentScale;
        bool contentShown;
    };
    const std::vector<Step> steps{
        {1.0f, true, 2.0f, false},     {0.84375f, true, 2.0f, false},
        {0.5f, true, 2.0f, false},     {0.15625f, true, 2.0f, false},
        {0.15625f, false, 0.0f, true}, {0.15625f, false, 0.3125f, true},
        {0.15625f, false, 1.0f, true}, {0.15625f, false, 1.6875f, true},
        {0.15625f, false, 2.0f, true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Frames(1, 0.25f);
        const Step& s = steps[i];
        EXPECT_NEAR(lock.lockObject->localScale.x, s.lockScale, 1e-5f) << "frame " << i;
        EXPECT_EQ(Shown(lock.lockObject), s.lockShown) << "frame " << i;
        EXPECT_NEAR(lock.content->localScale.y, s.contentScale, 1e-5f) << "frame " << i;
        EXPECT_EQ(Shown(lock.content), s.contentShown) << "frame " << i;
        const bool last = i + 1 == steps.size();
        EXPECT_EQ(lock.component->isLock, !last) << "frame " << i;
        EXPECT_EQ(unlocked, last ? 1 : 0) << "frame " << i;
    }
    EXPECT_FALSE(lock.component->isMoving);
    EXPECT_TRUE(locks->unlockAnimations.empty());
}

// Frames of 0.3 s end the grow at t = 0.9, where the curve gives 0.972: the content must
// still come out at its own size, not a little smaller for good.
TEST_F(MoneyLocks, TheContentEndsAtItsAuthoredSizeWhateverTheFrameTimes) {
    Lock lock = MakeLock(100, true, glm::vec3(1.0f, 2.0f, 3.0f));
    host->OnLoaded();
    stat.currentMoney = 100;
    Touch(lock);
    Frames(20, 0.3f);
    EXPECT_FALSE(lock.component->isLock);
    EXPECT_EQ(lock.content->localScale, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(MoneyLocks, AnUnlockStandsStillWhileTimeDoesAndSeveralRunSideBySide) {
    Lock first = MakeLock(100, true);
    Lock second = MakeLock(100, true);
    host->OnLoaded();
    stat.currentMoney = 200;
    Touch(first);
    Frames(2, 0.25f);
    Frames(1, 0.0f);
    const glm::vec3 paused = first.lockObject->localScale;
    Frames(500, 0.0f);
    EXPECT_EQ(first.lockObject->localScale, paused);
    EXPECT_TRUE(first.component->isLock);
    Touch(second);
    EXPECT_EQ(locks->unlockAnimations.size(), 2u);
    Frames(7, 0.25f);  // the paused frame repeated the first's half-way step
    EXPECT_FALSE(first.component->isLock);
    EXPECT_TRUE(second.component->isLock);
    Frames(2, 0.25f);
    EXPECT_FALSE(second.component->isLock);
    EXPECT_EQ(unlocked, 2);
    EXPECT_EQ(stat.currentMoney, 0);
}

// Broken content in play (the content check refuses it at start): a lock without its price
// text, its lock object or its content still loads, sells once and opens; one without a
// price opens for nothing, as its rule (the money covers 0) says.
TEST_F(MoneyLocks, ALockMissingItsPartsStillSellsOnceAndOpens) {
    Lock noText = MakeLock(100, true);
    noText.component->moneyText = nullptr;
    Lock noLockObject = MakeLock(100, true);
    noLockObject.component->lockObjectTransform = nullptr;
    Lock noContent = MakeLock(100, true);
    noContent.component->lockSpotObjectTransform = nullptr;
    noContent.component->renderers = {nullptr};
    Lock free = MakeLock(0, true);
    host->OnLoaded();
    EXPECT_FALSE(Shown(noText.price->transform())) << "no price text to show";
    stat.currentMoney = 300;
    Events().onFluctuateMoney.Raise();
    for (const Lock* lock : {&noText, &noLockObject, &noContent, &free}) Touch(*lock);
    Frames(150, 1.0f / 60.0f);
    EXPECT_EQ(payments, (std::vector<int>{100, 100, 100, 0}));
    EXPECT_EQ(stat.currentMoney, 0);
    EXPECT_EQ(unlocked, 4);
    for (const Lock* lock : {&noText, &noLockObject, &noContent, &free})
        EXPECT_FALSE(lock->component->isLock);
    EXPECT_TRUE(Shown(noLockObject.content));
}

}  // namespace
