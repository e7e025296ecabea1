// BakedAnimation: a mesh whose shape the GPU takes from baked vertex-animation textures.
// The file gives the topology (triangles over vertex indices, a colour per vertex) and the
// clips; each vertex's position and normal per sample come from the clip's textures, one
// column per vertex. Loading reads the textures and checks that they fit the mesh and the
// clip, so a renderer never draws from a texture that is missing or too small.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/content/DataAsset.h"
#include "platform/math/Bounds.h"
#include "platform/render/BakedClip.h"

class BakedAnimation : public DataAsset {
public:
    int vertexCount = 0;
    std::vector<int> triangles;     // three vertex indices per triangle
    std::vector<glm::vec4> colors;  // one per vertex
    std::vector<BakedClip> clips;

    template <class V>
    void Fields(V& v) {
        v("vertexCount", vertexCount);
        v("triangles", triangles);
        v("colors", colors);
        v("clips", clips);
    }

    void AfterLoad(ContentLoader& content) override;
    // Checks the clips' textures against the mesh; the reason of the first misfit.
    bool Check(std::string& error) const;

    // Marks the clips whose textures are there and fit the mesh as playable, and finds the
    // bounds (loading does it; code that fills the textures itself calls it after).
    void Prepare();

    // A clip that can be drawn: it exists and its textures loaded and fit.
    bool Playable(int clip) const;
    // The box around every baked position of every clip, in the mesh's own space.
    const Bounds& LocalBounds() const { return bounds; }
    void RecalculateBounds();

    // Where the textures of a clip named in an animation file at `assetPath` are on disk
    // under the content folder: beside that file, with ".ktx".
    static std::string TextureFile(const std::string& contentDirectory,
                                   const std::string& assetPath, const std::string& name);

private:
    std::vector<bool> playable;
    Bounds bounds;
};
