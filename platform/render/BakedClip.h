// BakedClip: one clip of a baked animation as the baker wrote it: how long it plays and how
// fast, how many samples (texture rows) it has, and the names of its position, normal and
// tangent textures, which sit beside the animation's own file. The playback needs only the
// first two; they are read when the animation loads.
#pragma once

#include <string>

#include "platform/render/AnimationTexture.h"

struct BakedClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    float speed = 1.0f;
    std::string speedParameter;  // the animator's float that scales the speed; empty for none
    int frames = 0;              // samples baked, one per row
    std::string posTex;
    std::string normTex;
    std::string tangentTex;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("frames", frames);
        v("posTex", posTex);
        v("normTex", normTex);
        v("tangentTex", tangentTex);
    }

    // Filled when the animation loads.
    AnimationTexture positions;
    AnimationTexture normals;
};
