// InstancingAnimationSystem: restarts the clips that the GPU plays from baked vertex
// animation. Such a renderer's material reads its start time from the "_DT" property, so
// restarting one is writing the time since the level loaded into its property block; and
// of several baked renderers on one object (one per clip) exactly one is shown at a time.
// The game raises neither event; windows register the system so that content can.
#pragma once

#include <vector>

#include "framework/AGameSystem.h"
#include "platform/render/MaterialPropertyBlock.h"

class Renderer;

namespace Corvel {

class InstancingAnimationSystem : public AGameSystem {
public:
    InstancingAnimationSystem();

    void SetupEvents() override;
    // The renderer's clip plays from now.
    void OnUpdateInstancingAnimation(Renderer* renderer);
    // Shows renderers[index] from its start and hides the others; an index outside the
    // list hides them all.
    void OnPlayInstancingAnimation(const std::vector<Renderer*>& renderers, int index);

    static int ShaderDeltaTimeHash() { return shaderDeltaTimeHash; }

private:
    static inline int shaderDeltaTimeHash = -1;
    MaterialPropertyBlock materialBlock;
};

}  // namespace Corvel
