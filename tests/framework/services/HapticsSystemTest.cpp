// Vibration per type and API level, through a recording backend.
#include "framework/services/HapticsSystem.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ECSDefinition.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "framework/services/AndroidVibration.h"
#include "framework/services/RecordingHapticsBackend.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::HapticsType;
using Request = Corvel::RecordingHapticsBackend::Request;

// Raises the vibration event on a MasterSystem that runs only a HapticsSystem, and checks which
// requests arrive at a recording backend. The backend sits in the static AndroidVibration, which
// owns it, so a test must call Install before raising and keeps only a reference. The fixture
// takes the backend out again before the host and the definitions go.
class HapticsSystemTest : public ::testing::Test {
protected:
    HapticsSystemTest() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::ECSDefinition::Init<Corvel::ComponentList<>, Corvel::GroupList<>>();
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<Corvel::HapticsSystem>());
        host = std::make_unique<Corvel::MasterSystem>(nullptr, std::move(systems));
    }
    ~HapticsSystemTest() override {
        Corvel::AndroidVibration::SetBackend(nullptr);
        host.reset();
        Corvel::ECSDefinitionReset::Run();
    }
    Corvel::RecordingHapticsBackend& Install(int apiLevel) {
        auto backend = std::make_unique<Corvel::RecordingHapticsBackend>(apiLevel);
        // Taken before the move empties the unique_ptr. The returned reference is good only until
        // the next SetBackend, which the fixture's destructor also calls.
        auto* raw = backend.get();
        Corvel::AndroidVibration::SetBackend(std::move(backend));
        return *raw;
    }

    std::unique_ptr<Corvel::MasterSystem> host;
};

TEST_F(HapticsSystemTest, EachTypeVibratesAsTheDeviceGenerationWants) {
    struct Case {
        HapticsType type;
        int apiLevel;
        std::vector<std::int64_t> durations;
        bool isPattern;
    };
    // Levels 27 and 28 lie on either side of the change to longer pulses: Light goes from 10 to
    // 40. In an Android pattern the first number is a wait, so {0, 20, 50, 20} starts at once,
    // buzzes 20 ms, pauses 50 ms and buzzes 20 ms.
    const std::vector<Case> cases{
        {HapticsType::Light, 27, {10}, false},
        {HapticsType::Light, 28, {40}, false},
        {HapticsType::Medium, 27, {20}, false},
        {HapticsType::Medium, 33, {60}, false},
        {HapticsType::Success, 27, {0, 20, 50, 20}, true},
        {HapticsType::Success, 28, {0, 60, 50, 60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " api " +
                     std::to_string(c.apiLevel));
        // A new backend for each case starts with no requests, so the count of one below belongs
        // to this case alone.
        auto& backend = Install(c.apiLevel);
        host->gameEvent->onVribrate.Raise(c.type);
        ASSERT_EQ(backend.requests.size(), 1u);
        EXPECT_EQ(backend.requests[0].pattern, c.durations);
        EXPECT_EQ(backend.requests[0].isPattern, c.isPattern);
        if (c.isPattern) {
            // In Android's vibration calls a repeat of -1 plays the pattern once.
            EXPECT_EQ(backend.requests[0].repeat, -1);
        }
    }
}

TEST_F(HapticsSystemTest, TinyNeverAsksTheDeviceAndUnknownTypesAskButDoNothing) {
    auto& backend = Install(30);
    host->gameEvent->onVribrate.Raise(HapticsType::Tiny);
    // Tiny is turned away before the device is even asked for its API level.
    EXPECT_EQ(backend.apiLevelReads, 0);
    host->gameEvent->onVribrate.Raise(static_cast<HapticsType>(1600));
    // The unknown value gets as far as reading the level, so the count goes from 0 to 1, but no
    // request follows.
    EXPECT_EQ(backend.apiLevelReads, 1);
    EXPECT_TRUE(backend.requests.empty());
}

TEST_F(HapticsSystemTest, WithoutABackendNothingVibratesAndNothingBreaks) {
    Corvel::AndroidVibration::SetBackend(nullptr);
    host->gameEvent->onVribrate.Raise(HapticsType::Success);
    EXPECT_FALSE(Corvel::AndroidVibration::isAndroid);
}

}  // namespace
