// DrawList: one frame's picture as plain data, built on the CPU without GL: the shapes'
// instances batched by mesh and by how they are lit (opaque, water, see-through glow),
// the contact shadows, world text, and the screen-space UI as triangles in drawing order. The GL
// renderer only uploads and draws it, so what the frame shows is tested and measured here without a
// window.
//
// The scene is walked through lists made once and kept while it only changes in state:
// they are remade when an object or a behaviour is added (nothing is destroyed while a
// scene lives), so a steady frame asks no types and allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/draw/AnimatedDrawList.h"
#include "platform/draw/ShapeMesh.h"

class Camera;
class Canvas;
class CanvasGroup;
class GlyphAtlas;
class MeshRenderer;
class RectTransform;
class Scene;
class SceneObject;
class UIButton;
class UIImage;
class UIText;
class WorldText;
enum class TextAnchor;

class DrawList {
public:
    // How a 3D instance is lit; batches are drawn in this order.
    enum class Surface { Lit = 0, Water = 1, Shadow = 2, Glow = 3 };
    // One batch per mesh and surface that can meet (shadows are only discs): opaque
    // shapes first, so that what lies behind them is never shaded, then the water, the
    // shadows on it and on the ground, and the see-through glows over all.
    static constexpr int BatchCount = ShapeMesh::ShapeCount * 3 + 1;
    static constexpr int BatchIndex(int mesh, Surface surface) {
        switch (surface) {
            case Surface::Lit:
                return mesh;
            case Surface::Water:
                return ShapeMesh::ShapeCount + mesh;
            case Surface::Shadow:
                return ShapeMesh::ShapeCount * 2;
            case Surface::Glow:
                return ShapeMesh::ShapeCount * 2 + 1 + mesh;
        }
        return mesh;
    }
    static constexpr int BatchMesh(int batch) {
        constexpr int n = ShapeMesh::ShapeCount;
        return batch < n        ? batch
               : batch < n * 2  ? batch - n
               : batch == n * 2 ? ShapeMesh::ShadowDisc
                                : batch - n * 2 - 1;
    }
    static constexpr Surface BatchSurface(int batch) {
        return batch < ShapeMesh::ShapeCount        ? Surface::Lit
               : batch < ShapeMesh::ShapeCount * 2  ? Surface::Water
               : batch == ShapeMesh::ShapeCount * 2 ? Surface::Shadow
                                                    : Surface::Glow;
    }
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 emission;  // rgb added to the lit colour; w: the Surface
    };
    // How a UI triangle is filled.
    enum class Fill { RoundedRect = 0, Circle = 1, Glyph = 2, Fish = 3, Coin = 4 };
    struct UiVertex {
        glm::vec3 position;  // screen pixels (UI) or world units (world text)
        glm::vec2 local;     // from the quad's centre, in the quad's own units
        glm::vec2 half;      // the quad's half size in those units
        glm::vec4 color;
        glm::vec2 uv;     // glyphs: the atlas
        glm::vec2 style;  // x: the Fill, y: corner radius
    };

    // Builds the frame. Without a camera no 3D is drawn; without a font no text.
    void Build(const Scene& scene, const Camera* camera, GlyphAtlas* font, float seconds);

    std::array<std::vector<Instance>, BatchCount> instances;  // by BatchIndex
    AnimatedDrawList animated;  // baked meshes the GPU animates, one batch per clip
    std::vector<UiVertex> worldText;
    std::vector<UiVertex> ui;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 screen{1.0f};  // pixels
    float seconds = 0.0f;

    // The draw calls the renderer makes for this list: one per non-empty batch.
    int DrawCalls() const;
    // Remade lists so far (tests: a steady scene keeps its lists).
    int Rebuilds() const { return rebuilds; }

    // The colour a UI image is drawn in, with its button's looks: a button that cannot be
    // used is grey, a held one darker.
    static glm::vec4 ButtonLook(glm::vec4 color, bool usable, bool pressed);

private:
    struct UiNode {
        const SceneObject* object = nullptr;
        const Canvas* canvas = nullptr;
        const CanvasGroup* group = nullptr;
        const RectTransform* rect = nullptr;
        const UIImage* image = nullptr;
        const UIText* text = nullptr;
        const UIButton* button = nullptr;
    };
    struct ShadowCaster {
        const SceneObject* object;
        float radius;
    };

    bool NeedsRebuild(const Scene& scene) const;
    void Rebuild(const Scene& scene);
    void BuildShapes();
    void BuildShadows(const Scene& scene);
    void BuildWorldText(GlyphAtlas& font);
    void BuildUi(GlyphAtlas* font);
    void WalkUi(int node, float alpha, bool interactable, const UIButton* button, GlyphAtlas* font);
    void AddQuad(std::vector<UiVertex>& out, const glm::mat4& m, glm::vec2 min, glm::vec2 max,
                 glm::vec4 color, Fill fill, float radius, glm::vec2 uvMin = glm::vec2(0.0f),
                 glm::vec2 uvMax = glm::vec2(0.0f));
    // A text to lay out: its size, the box it sits in (in the matrix's units; world text has
    // an empty box at its origin), where in the box and in what colour.
    struct TextBox {
        std::string_view text;
        float size = 0.0f;
        glm::vec2 boxMin{0.0f};
        glm::vec2 boxMax{0.0f};
        TextAnchor anchor;
        glm::vec4 color{1.0f};
    };
    void AddText(std::vector<UiVertex>& out, GlyphAtlas& font, const glm::mat4& m,
                 const TextBox& box);

    const Scene* cachedScene = nullptr;
    std::size_t cachedObjects = 0;
    std::size_t cachedBehaviours = 0;
    int rebuilds = 0;
    std::vector<const MeshRenderer*> renderers;
    std::vector<Surface> rendererSurfaces;
    std::vector<int> rendererCovers;  // the animated renderer standing in for each, or -1
    std::vector<ShadowCaster> shadowCasters;
    std::vector<const WorldText*> worldTexts;
    std::vector<UiNode> nodes;  // one per object, in the scene's order
    std::unordered_map<const SceneObject*, int> nodeOf;
    std::vector<int> canvasRoots;  // sorted into drawing order each frame
    int colorId = -1, emissionId = -1, animateTimeId = -1;
    float waterLevel = 0.0f;  // the highest water surface drawn this frame
    int shadowFloorMask = 0;  // what a flying fish's shadow falls on: not fishermen or fish
};
