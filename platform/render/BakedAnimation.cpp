// BakedAnimation: texture names are plain file names beside the animation's file, never
// paths, so content cannot point a load outside its folder.
#include "platform/render/BakedAnimation.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"

namespace {

// Turns the fields read from content into clips a renderer can draw. AfterLoad has Check validate
// the mesh first, then reads the position and normal textures of the clips from the paths
// TextureFile builds, reporting problems clip by clip. Prepare then judges the clips by the
// textures now in memory, sets the flags Playable answers from and recomputes the bounds, so it
// has to run after the textures are filled.
bool PlainName(const std::string& name) {
    // Refusing a leading dot rules out ".." as well as dot files.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

}  // namespace

std::string BakedAnimation::TextureFile(const std::string& contentDirectory,
                                        const std::string& assetPath, const std::string& name) {
    const auto slash = assetPath.rfind('/');
    // The slash stays with the folder: "fish/swim.json" and "pos" under "content" give
    // "content/fish/pos.ktx", while "swim.json" gives "content/pos.ktx".
    const std::string folder = slash == std::string::npos ? "" : assetPath.substr(0, slash + 1);
    return contentDirectory + "/" + folder + name + ".ktx";
}

bool BakedAnimation::Check(std::string& error) const {
    if (vertexCount <= 0) {
        error = "vertexCount must be above 0";
        return false;
    }
    if (triangles.size() % 3 != 0) {
        error = "triangles must come in threes";
        return false;
    }
    for (int index : triangles)
        if (index < 0 || index >= vertexCount) {
            error = "a triangle names vertex " + std::to_string(index) + " of " +
                    std::to_string(vertexCount);
            return false;
        }
    // Colours are optional: an empty list passes, a partial one does not.
    if (!colors.empty() && colors.size() != static_cast<std::size_t>(vertexCount)) {
        error = "colors must have one entry per vertex";
        return false;
    }
    return true;
}

void BakedAnimation::AfterLoad(ContentLoader& content) {
    std::string error;
    if (!Check(error)) {
        // Prepare is not reached on this path, so the flags are sized and cleared here and
        // Playable answers false for the clips.
        playable.assign(clips.size(), false);
        content.Problem("", error);
        return;
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        BakedClip& clip = clips[i];
        const std::string at = "/clips/" + std::to_string(i);
        if (clip.frames <= 0) {
            content.Problem(at + "/frames", "a baked clip has at least one sample");
            continue;
        }
        for (auto [name, texture, field] : {std::tuple{&clip.posTex, &clip.positions, "/posTex"},
                                            std::tuple{&clip.normTex, &clip.normals, "/normTex"}}) {
            if (!PlainName(*name)) {
                content.Problem(at + field, "a texture is named by its file name beside this file");
                continue;
            }
            const std::string file = TextureFile(AssetDatabase::ContentDirectory(), path(), *name);
            // A failed load leaves the texture as it was, and one that is too small stays loaded;
            // neither stops the loop, since Prepare tests the sizes again.
            if (!AnimationTexture::Load(file, *texture, error)) {
                content.Problem(at + field, error);
            } else if (texture->Width() < vertexCount || texture->Height() < clip.frames) {
                content.Problem(at + field, "the texture is smaller than the mesh and clip need");
            }
        }
    }
    Prepare();
}

void BakedAnimation::Prepare() {
    std::string error;
    const bool meshOk = Check(error);
    // Starts from false so that no flag survives from an earlier clip list.
    playable.assign(clips.size(), false);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const BakedClip& c = clips[i];
        auto fits = [&](const AnimationTexture& t) {
            return !t.Empty() && t.Width() >= vertexCount && t.Height() >= c.frames;
        };
        playable[i] = meshOk && c.frames > 0 && fits(c.positions) && fits(c.normals);
    }
    RecalculateBounds();
}

bool BakedAnimation::Playable(int clip) const {
    return clip >= 0 && static_cast<std::size_t>(clip) < playable.size() &&
           playable[static_cast<std::size_t>(clip)];
}

void BakedAnimation::RecalculateBounds() {
    bool any = false;
    glm::vec3 lo(0.0f), hi(0.0f);
    for (const BakedClip& clip : clips) {
        if (clip.positions.Empty()) continue;
        // The smaller count keeps Get inside the texture when frames exceeds its height; clips
        // that are not playable still add the positions they have.
        const int rows = std::min(clip.frames, clip.positions.Height());
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < vertexCount && x < clip.positions.Width(); ++x) {
                const glm::vec3 p(clip.positions.Get(x, y));
                // The first point replaces the zero start values; otherwise the origin would be
                // pulled into the box of a mesh that lies away from it.
                lo = any ? glm::min(lo, p) : p;
                hi = any ? glm::max(hi, p) : p;
                any = true;
            }
    }
    bounds = Bounds::MinMax(lo, hi);
}
