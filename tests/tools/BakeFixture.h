// BakeFixture: the small models of tests/fixtures/bake (and the shipped content) made into a
// scene of their own, with every type registered, for the bakers' tests.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "framework/ECSDefinition.h"
#include "platform/animation/Animator.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "shell/ShellTypes.h"
#include "tests/framework/ECSDefinitionReset.h"
#include "tools/MergedShapeMesh.h"
#include "tools/RenderTexture.h"
#include "tools/ScratchMesh.h"

class BakeFixture : public ::testing::Test {
protected:
    BakeFixture() {
        Corvel::ECSDefinitionReset::Run();
        RegisterAllTypes();
        Root(ANGLERS_FIXTURES_DIR "/bake");
    }
    ~BakeFixture() override {
        AssetDatabase::Reset();
        Corvel::ECSDefinitionReset::Run();
    }
    void Root(const std::string& directory) { AssetDatabase::SetContentRoot(directory); }
    SceneObject* Make(const std::string& path) {
        const SceneObject* source = AssetDatabase::LoadTemplate(path);
        if (!source) {
            ADD_FAILURE() << "no template " << path << ": " << AssetDatabase::Report().ToString();
            return nullptr;
        }
        return Instantiate(*source, scene);
    }
    // The model's merged shape with its animator posed at a normalised time of a state.
    static ScratchMesh PosedAt(SceneObject& model, const std::string& state, float normalized) {
        auto* animator = model.GetComponent<Animator>();
        animator->Play(Animator::StringToHash(state), 0, normalized);
        animator->Tick(0.0f);
        ScratchMesh mesh;
        MergedShapeMesh(model).BakeMesh(mesh);
        return mesh;
    }

    Scene scene{"Bake"};
};
