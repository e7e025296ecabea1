// SystemWorld: a few game systems on a real host, in a small scene built in code: the
// game's entity types registered, a level scene with a camera, a template store, and a
// tuning asset whose easing curves have known values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "framework/TypeRegistrar.h"
#include "game/GameTypes.h"
#include "game/model/GameStat.h"
#include "game/model/ResourcesData.h"
#include "platform/math/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/framework/ECSDefinitionReset.h"

class SystemWorld {
public:
    SystemWorld() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar types;
        RegisterGameTypes(types);
        types.DeclareEntityTypes();
        Corvel::ECSDefinition::Init();
        Random::InitState(7);
        store.isTemplateStore = true;
        // 1 - (1 - t)^2 and 3t^2 - 2t^3, exactly.
        resources.easeOut.keys = {{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
        resources.easeInOut.keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
        camera = level.CreateObject("Camera");
        stat.mainCameraTransform = &camera->transform();
        stat.numberUnits = {"K", "M", "B", "T"};
    }
    ~SystemWorld() {
        host.reset();
        Corvel::ECSDefinitionReset::Run();
    }
    SystemWorld(const SystemWorld&) = delete;
    SystemWorld& operator=(const SystemWorld&) = delete;

    // Builds the host around the systems; returns the first system of type T.
    template <class T>
    T* Host(std::vector<std::unique_ptr<Corvel::AGameSystem>> systems) {
        host = std::make_unique<Corvel::MasterSystem>(&stat, std::move(systems));
        for (auto& system : host->systems)
            if (auto* found = dynamic_cast<T*>(system.get())) return found;
        return nullptr;
    }
    Corvel::GameEvent& Events() { return *host->gameEvent; }

    // Announces a level entity, as the level set-up does.
    Corvel::Entity* Announce(Corvel::EntityComponent* authored) {
        Corvel::Entity* entity = authored->ToEntity();
        host->gameEvent->onSpawnedEntity.Raise(entity);
        return entity;
    }

    SceneObject* Object(const char* name, Transform* parent = nullptr) {
        SceneObject* object = level.CreateObject(name);
        if (parent) object->transform().SetParent(parent, false);
        return object;
    }

    void Frames(int count, float deltaTime) {
        for (int i = 0; i < count; ++i) host->OnUpdate(deltaTime);
    }

    Scene level{"Level"};
    Scene store{"Templates"};
    GameStat stat;
    ResourcesData resources;
    SceneObject* camera = nullptr;
    std::unique_ptr<Corvel::MasterSystem> host;
};
