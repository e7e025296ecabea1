// AnimationTextureBaker: bakes every animation state of the model, in order, sampling each
// by setting its time: F samples at 0, L/F, 2L/F, ... (L the state's length), one per row.
// Our models have one animation component, the animator, so it is what this baker poses.
#pragma once

#include "tools/TextureBakerBase.h"

class AnimationTextureBaker : public TextureBakerBase {
public:
    bool Bake();
};
