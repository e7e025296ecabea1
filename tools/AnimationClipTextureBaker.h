// AnimationClipTextureBaker: the editor-command baker. Reset fills `clips` from the
// model's animator controller; BakeTexture bakes every clip of `clips`, posing the model
// at the times i × L ÷ F for i = 0 ... F - 1. Its tangent textures are named "…tanTex".
#pragma once

#include <vector>

#include "tools/TextureBakerBase.h"

class AnimationClipTextureBaker : public TextureBakerBase {
public:
    std::vector<const AnimatorState*> clips;

    // False with `error` when the model has no animator or clips.
    bool Reset();
    bool BakeTexture();
};
