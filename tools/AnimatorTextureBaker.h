// AnimatorTextureBaker: bakes every clip of the model's animator controller, in order.
// Each clip's state is played with the animator stopped (speed 0), then posed at the
// normalised times 0, 1/F, ..., F/F: F + 1 samples, the last at the clip's end, of which
// the first F fit into the F rows. Where the engine would wait a frame between poses, the
// baker steps the animator by no time, which poses the tree the same way.
#pragma once

#include "tools/TextureBakerBase.h"

class AnimatorTextureBaker : public TextureBakerBase {
public:
    // False with `error` when the model cannot be baked; nothing is kept then.
    bool Bake();
};
