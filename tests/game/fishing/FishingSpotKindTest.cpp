// The table of spot kinds: each kind is found by its marker component and answers its name.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "framework/ECSDefinition.h"
#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/TypeRegistrar.h"
#include "game/GameTypes.h"
#include "game/fishing/FishingSpotKind.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/RodFishingComponent.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

// Builds spot entities that differ only in their marker component and checks which kind the lookup
// returns for them, then checks the order of the full table. The fixture sets up the entity types
// before a test, since Spot turns authored components into entities, and resets them afterwards so
// that nothing registered carries over to the next test.
class FishingSpotKinds : public ::testing::Test {
protected:
    FishingSpotKinds() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar registrar;
        RegisterGameTypes(registrar);
        registrar.DeclareEntityTypes();
        Corvel::ECSDefinition::Init();
    }
    ~FishingSpotKinds() override { Corvel::ECSDefinitionReset::Run(); }

    // A spot entity with the given marker (none for a null one).
    Corvel::Entity* Spot(std::unique_ptr<Corvel::IComponent> marker) {
        auto* authored = level.CreateObject("Spot")->AddBehaviour<Corvel::EntityComponent>();
        authored->components.push_back(std::make_unique<FishingSpotComponent>());
        if (marker) authored->components.push_back(std::move(marker));
        return authored->ToEntity();
    }

    Scene level{"level"};
};

TEST_F(FishingSpotKinds, EachMarkerNamesItsKindAndASpotOfNoneHasNoKind) {
    struct Case {
        std::unique_ptr<Corvel::IComponent> marker;
        const char* name;
    } cases[] = {
        {std::make_unique<RodFishingComponent>(), "Rod"},
        {std::make_unique<NetFishingComponent>(), "Net"},
        {std::make_unique<BigRodFishingComponent>(), "BigRod"},
    };
    // Taken by non-const reference because the marker is moved out into the spot, which leaves the
    // case's pointer null; a case can be used only once.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FishingSpotKind* kind = FishingSpotKind::Of(*Spot(std::move(c.marker)));
        // Stops the test here on a null kind, as the next line dereferences it.
        ASSERT_NE(kind, nullptr);
        EXPECT_STREQ(kind->Name(), c.name);
    }
    // FishingSpotComponent alone does not make a kind: without a marker the lookup gives null,
    // which callers have to expect.
    EXPECT_EQ(FishingSpotKind::Of(*Spot(nullptr)), nullptr);
}

TEST_F(FishingSpotKinds, TheFrameVisitsRodsThenBigRodsThenNetsEachOnce) {
    std::string order;
    std::set<std::string> names;
    for (const FishingSpotKind* kind : FishingSpotKind::All()) {
        order += std::string(order.empty() ? "" : " ") + kind->Name();
        // Stored as strings so that names compare by their text and not by address; a repeated
        // name would leave the set smaller than the table.
        names.insert(kind->Name());
    }
    EXPECT_EQ(order, "Rod BigRod Net");
    EXPECT_EQ(names.size(), FishingSpotKind::All().size());
}

}  // namespace
