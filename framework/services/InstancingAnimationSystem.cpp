// InstancingAnimationSystem: one block reused for every write, so a restart allocates
// nothing once the block has held a renderer's properties.
#include "framework/services/InstancingAnimationSystem.h"

#include "framework/GameEvent.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace Corvel {

InstancingAnimationSystem::InstancingAnimationSystem() {
    // The id is static and shared by every instance; -1 means not looked up yet, so normally only
    // the first construction asks the shader.
    if (shaderDeltaTimeHash < 0) shaderDeltaTimeHash = Shader::PropertyToID("_DT");
}

void InstancingAnimationSystem::SetupEvents() {
    gameEvent->onUpdateInstancingDeltaTime
        .Subscribe<&InstancingAnimationSystem::OnUpdateInstancingAnimation>(this);
    gameEvent->onPlayInstancingAnimation
        .Subscribe<&InstancingAnimationSystem::OnPlayInstancingAnimation>(this);
}

void InstancingAnimationSystem::OnUpdateInstancingAnimation(Renderer* renderer) {
    if (!renderer) return;
    // The block still holds the previous renderer's values, so this renderer's own are read in
    // first; only the start time then changes.
    renderer->GetPropertyBlock(materialBlock);
    materialBlock.SetFloat(shaderDeltaTimeHash, Time::TimeSinceLevelLoad());
    renderer->SetPropertyBlock(materialBlock);
}

void InstancingAnimationSystem::OnPlayInstancingAnimation(const std::vector<Renderer*>& renderers,
                                                          int index) {
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i];
        // A null entry is skipped but keeps its place, so index still counts it.
        if (!renderer) continue;
        // With three renderers and index 1, only the second is shown; index -1 matches none,
        // because i starts at 0.
        const bool shown = static_cast<int>(i) == index;
        renderer->sceneObject()->SetActive(shown);
        if (shown) OnUpdateInstancingAnimation(renderer);
    }
}

}  // namespace Corvel
