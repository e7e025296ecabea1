// The game's types as content sees them: every one registered under its name, a fishing
// spot template loaded with its components and references, copied by Instantiate with
// the references moved into the copy, and dumped back to the values it was authored with.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/ECSDefinition.h"
#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/services/SplineMeshComponent.h"
#include "game/GameTypes.h"
#include "game/model/FishData.h"
#include "game/model/FishingNet.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/MergeableType.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/ResourcesData.h"
#include "game/model/RodFishingComponent.h"
#include "platform/content/AssetDatabase.h"
#include "platform/physics/RopeCursor.h"
#include "platform/reflection/FieldDumper.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WorldText.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

// GoogleTest builds a new fixture object for each test, but the type registry, entity definition
// and asset database are reached through static calls. SetUp and TearDown therefore bracket every
// test with a rebuild and a reset, so that no test depends on which one ran before it.
class GameContent : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that registration and Init start from a cleared definition, even if
        // another suite in the same process has left one behind.
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar types;
        RegisterGameTypes(types);
        // The order matters: the registrar must have received the game types before it can declare
        // them, and the declarations must be in place before Init builds on them.
        types.DeclareEntityTypes();
        Corvel::ECSDefinition::Init();
        // The macro is a string literal joined to "/model" at compile time. Asset names in the
        // tests, such as "templates/NetSpot", are relative to this folder.
        AssetDatabase::SetContentRoot(ANGLERS_FIXTURES_DIR "/model");
    }
    // GoogleTest also runs this after a failed ASSERT has ended the test body early. Loaded assets
    // go before the definition, the reverse of the order in SetUp.
    void TearDown() override {
        AssetDatabase::Reset();
        Corvel::ECSDefinitionReset::Run();
    }

    // Takes a slash-separated path below root, such as "Place0/Marker", and gives null if nothing
    // is found there. A caller that dereferences the result relies on the fixture template having
    // that child.
    static SceneObject* Child(SceneObject* root, const char* path) {
        Transform* t = root->transform().Find(path);
        return t ? t->sceneObject() : nullptr;
    }
    // Scans the list in order and returns the first component that is a T or derives from it. The
    // pointer is borrowed: the entity component still owns the object, so it must outlive the
    // result.
    template <class T>
    static T* Component(Corvel::EntityComponent* ec) {
        for (auto& c : ec->components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
};

TEST_F(GameContent, EveryGameTypeIsRegisteredUnderItsName) {
    // SetUp has already registered the types once, so the lookups below run against a registry
    // that has been filled twice.
    Corvel::TypeRegistrar again;
    RegisterGameTypes(again);  // harmless twice
    for (const char* name : {"BigRodFishingComponent",
                             "CharacterComponent",
                             "CharacterPutableComponent",
                             "FishingSpotComponent",
                             "FishShadowComponent",
                             "GetFishEffectComponent",
                             "MergeAreaComponent",
                             "MoneyEffectComponent",
                             "NetFishingComponent",
                             "ObjectLockComponent",
                             "RodFishingComponent",
                             "TapEffectComponent",
                             "FishData",
                             "MergeableType",
                             "CharacterPutableData",
                             "FishingSpotPutableData",
                             "MergeAreaPutableData",
                             "OtherCharacterPutableData",
                             "UpgradeData",
                             "ResourcesData",
                             "Level",
                             "Stage",
                             "FishingRod",
                             "FishingNet",
                             "GamePlayUI",
                             "TargetContent",
                             "NewFishUI",
                             "UpgradeUI",
                             "UpgradeButton",
                             "TutorialUI",
                             "AreaMoveButton",
                             "EffectSpawnUI",
                             "LifeTimeComponent",
                             "SpawnSoundComponent",
                             "TopDownCharacterMovementComponent",
                             "SplineMeshComponent"}) {
        const RegisteredType* type = TypeRegistry::Find(name);
        // Stops at the first missing name, since the next check dereferences the pointer; the
        // streamed name tells which entry failed.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->name, name);
    }
    // One sample of each kind: a data asset, a behaviour attached to scene objects, and an entity
    // component, which must not count as a behaviour.
    EXPECT_TRUE(TypeRegistry::Find("ResourcesData")->IsDataAsset());
    EXPECT_TRUE(TypeRegistry::Find("Stage")->IsBehaviour());
    EXPECT_FALSE(TypeRegistry::Find("NetFishingComponent")->IsBehaviour());
}

TEST_F(GameContent, NetSpotTemplateLoadsAndItsCopyPointsIntoItself) {
    SceneObject* original = AssetDatabase::LoadTemplate("templates/NetSpot");
    ASSERT_NE(original, nullptr) << AssetDatabase::Report().ToString();
    // A non-null template is not proof enough, because problems met while loading are collected in
    // the report; a reference that failed to resolve should show up here, before the copy is
    // examined.
    ASSERT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();

    Scene scene("Level");
    SceneObject* copy = Instantiate(*original, scene);
    ASSERT_NE(copy, nullptr);
    auto* ec = copy->GetComponent<Corvel::EntityComponent>();
    ASSERT_NE(ec, nullptr);
    // Exactly the three components looked up below, so a dropped or duplicated one fails here.
    ASSERT_EQ(ec->components.size(), 3u);

    auto* spot = Component<FishingSpotComponent>(ec);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->ID, 7);
    // Compares addresses, not values. A reference still aimed at the template's own FishRoot would
    // look identical by value, and only the pointer tells the two apart.
    EXPECT_EQ(spot->getFishRootTransform, &Child(copy, "FishRoot")->transform());
    ASSERT_EQ(spot->characterFishingSpots.size(), 2u);
    EXPECT_TRUE(spot->characterFishingSpots[0].mirror);
    EXPECT_EQ(spot->characterFishingSpots[0].spotTransform, &Child(copy, "Place0")->transform());
    EXPECT_EQ(spot->characterFishingSpots[0].spotObject, Child(copy, "Place0/Marker"));
    // The second place has no marker, and an unset reference has to stay null through loading and
    // copying.
    EXPECT_EQ(spot->characterFishingSpots[1].spotObject, nullptr);
    EXPECT_EQ(spot->characterFishingSpots[1].fishingCharacter, nullptr);

    auto* net = Component<NetFishingComponent>(ec);
    ASSERT_NE(net, nullptr);
    SceneObject* netObject = Child(copy, "Net");
    // The net and its spline are two components of the same Net child, so each reference must
    // resolve by type as well as by object.
    EXPECT_EQ(net->fishingNet, netObject->GetComponent<FishingNet>());
    EXPECT_EQ(net->netSpline, netObject->GetComponent<Corvel::SplineMeshComponent>());
    EXPECT_EQ(net->ropeCursor1, Child(copy, "RopeA")->GetComponent<RopeCursor>());
    EXPECT_EQ(net->ropeCursor2, Child(copy, "RopeB")->GetComponent<RopeCursor>());
    EXPECT_EQ(net->netMoveType, NetMoveType::Return);
    EXPECT_FALSE(net->getEffectFinished);
    EXPECT_EQ(net->getCount, 3);
    EXPECT_TRUE(net->netFisherAnimations.empty());
    EXPECT_EQ(net->fishingNet->maxGetFishNumbers, 10);  // not authored: the default
    EXPECT_FLOAT_EQ(net->fishingNet->radius, 0.75f);
    EXPECT_FLOAT_EQ(net->netSpline->GetPoint(0.0f, glm::vec3(0.0f)).position.y, 1.0f);

    auto* lock = Component<ObjectLockComponent>(ec);
    ASSERT_NE(lock, nullptr);
    SceneObject* lockObject = Child(copy, "Lock");
    ASSERT_EQ(lock->renderers.size(), 1u);
    EXPECT_EQ(lock->renderers[0], lockObject->GetComponent<MeshRenderer>());
    EXPECT_EQ(lock->moneyText, lockObject->GetComponent<WorldText>());
    EXPECT_EQ(lock->requireMoney, 2500);

    // The copy's entity reaches its components by type.
    Corvel::Entity* entity = ec->ToEntity();
    // Lookup through the entity must give the same objects as the scan over the component list,
    // and null for a type that is registered but not present on this spot.
    EXPECT_EQ(entity->GetComponent<NetFishingComponent>(), net);
    EXPECT_EQ(entity->GetComponent<FishingSpotComponent>(), spot);
    EXPECT_EQ(entity->GetComponent<RodFishingComponent>(), nullptr);
}

// What was authored comes back out unchanged (everything else is a default).
TEST_F(GameContent, NetSpotComponentsDumpBackToTheirAuthoredValues) {
    // Dumps the template itself, without Instantiate, so a mismatch here comes from loading or
    // dumping and not from copying.
    SceneObject* original = AssetDatabase::LoadTemplate("templates/NetSpot");
    ASSERT_NE(original, nullptr) << AssetDatabase::Report().ToString();
    const nlohmann::ordered_json dumped = FieldDumper::DumpTree(*original);

    std::ifstream file(ANGLERS_FIXTURES_DIR "/model/templates/NetSpot.json");
    const auto authored = nlohmann::ordered_json::parse(file);
    const auto& authoredComponents = authored["behaviours"][0]["components"];
    const auto& dumpedComponents = dumped["behaviours"][0]["components"];
    // Components are paired by index below, so the counts must agree first, and the dump must keep
    // the authored order.
    ASSERT_EQ(dumpedComponents.size(), authoredComponents.size()) << dumped.dump(2);
    // Walks only the authored members. The dump may hold further members with default values, and
    // these are not compared.
    for (std::size_t i = 0; i < authoredComponents.size(); ++i)
        for (const auto& [member, value] : authoredComponents[i].items())
            EXPECT_EQ(dumpedComponents[i][member], value)
                << "component " << i << " member " << member << "\n"
                << dumpedComponents[i].dump(2);
}

TEST_F(GameContent, DataAssetsLoadWithTheirReferencesAndKeepUnsetDefaults) {
    auto* resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    ASSERT_NE(resources, nullptr) << AssetDatabase::Report().ToString();
    ASSERT_EQ(resources->mergeableTypes.size(), 1u);
    // Pointer equality: the reference inside the resources and a direct load by name must give one
    // shared object, not two equal ones.
    EXPECT_EQ(resources->mergeableTypes[0], AssetDatabase::Load<MergeableType>("levels/Level1"));
    EXPECT_EQ(resources->mergeableTypes[0]->nextPrefab, nullptr);
    EXPECT_FLOAT_EQ(resources->rodThrowPeriod, 1.5f);
    EXPECT_FLOAT_EQ(resources->maxRopeDistance, 30.0f);
    EXPECT_FLOAT_EQ(resources->weightToDownSpeed, 0.1f);
    EXPECT_FLOAT_EQ(resources->holdMaxPeriod, 0.5f);
    EXPECT_FLOAT_EQ(resources->easeOut.Evaluate(1.0f), 1.0f);

    auto* fish = AssetDatabase::Load<FishData>("fish/type1");
    ASSERT_NE(fish, nullptr) << AssetDatabase::Report().ToString();
    EXPECT_EQ(fish->fishName, "Carp");
    EXPECT_EQ(fish->money, 12);
    ASSERT_NE(fish->fishIcon, nullptr);
    EXPECT_EQ(fish->fishIcon->name, "fish1");
    ASSERT_NE(fish->getFishEffectPrefab, nullptr);
    // The prefab reference is passed on as an entity component, so it can be searched for its
    // effect component without going through a scene object.
    EXPECT_NE(Component<GetFishEffectComponent>(fish->getFishEffectPrefab), nullptr);
    EXPECT_EQ(fish->fishShadowPrefab, nullptr);
    // Checked last so that it covers both loads and the assets they pulled in, including
    // references that the checks above don't touch.
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();
}

}  // namespace
