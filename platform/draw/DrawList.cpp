// DrawList: the lists are made with type tests once per change of the scene's make-up;
// the frame itself reads fields and transforms only, into vectors that keep their room.
#include "platform/draw/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/draw/GlyphAtlas.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WorldText.h"

namespace {

// Summed over all objects, so a behaviour added to or taken from an existing object shows up even
// when the object count stays the same.
std::size_t BehaviourCount(const Scene& scene) {
    std::size_t count = 0;
    for (auto& object : scene.Objects()) count += object->Behaviours().size();
    return count;
}

// The dynamic_cast makes this too slow for every frame, so Rebuild calls it once per object and
// keeps the results in the UiNode.
template <class T>
const T* Find(const SceneObject& object) {
    for (auto& b : object.Behaviours())
        if (auto* t = dynamic_cast<const T*>(b.get())) return t;
    return nullptr;
}

bool IsWater(const SceneObject& object) {
    return object.name == "Water" || object.layer == 4;
}

glm::vec4 WithAlpha(glm::vec4 c, float alpha) {
    return {c.x, c.y, c.z, c.w * alpha};
}

}  // namespace

glm::vec4 DrawList::ButtonLook(glm::vec4 color, bool usable, bool pressed) {
    if (!usable) {
        const float grey = 0.3f * color.x + 0.59f * color.y + 0.11f * color.z;
        const float g = 0.35f + grey * 0.35f;
        return {g, g, g, color.w};
    }
    if (pressed) return {color.x * 0.75f, color.y * 0.75f, color.z * 0.75f, color.w};
    return color;
}

// Moving, recolouring or switching things off needs no rebuild, since the frame reads those values
// afresh. The behaviours are counted last, only when the cheaper tests find no change.
bool DrawList::NeedsRebuild(const Scene& scene) const {
    return &scene != cachedScene || scene.Objects().size() != cachedObjects ||
           BehaviourCount(scene) != cachedBehaviours;
}

// The lists hold plain pointers into the scene. renderers, rendererSurfaces and rendererCovers are
// parallel: one index means the same renderer in all three, so they must be filled and cleared
// together.
void DrawList::Rebuild(const Scene& scene) {
    ++rebuilds;
    cachedScene = &scene;
    cachedObjects = scene.Objects().size();
    cachedBehaviours = BehaviourCount(scene);
    renderers.clear();
    rendererSurfaces.clear();
    rendererCovers.clear();
    shadowCasters.clear();
    worldTexts.clear();
    nodes.clear();
    nodeOf.clear();
    canvasRoots.clear();
    // The property ids are looked up once; colorId stands for all three.
    if (colorId < 0) {
        colorId = Shader::PropertyToID("_Color");
        emissionId = Shader::PropertyToID("_EmissionColor");
        animateTimeId = Shader::PropertyToID("_AnimateTime");
    }
    // This has to come before the loop, because CoverOf reads the index it makes.
    animated.Rebuild(scene);
    const int character = Layers::NameToLayer("Character");
    const int fish = Layers::NameToLayer("Fish");
    // Starts from the default layers and takes out one bit per named layer; layer 8, for instance,
    // would clear 1 << 8 = 256. A negative layer is skipped, since shifting by it is undefined.
    shadowFloorMask = Physics::kDefaultRaycastLayers;
    for (int layer : {character, fish, Layers::NameToLayer("UI")})
        if (layer >= 0) shadowFloorMask &= ~(1 << layer);
    nodes.reserve(scene.Objects().size());
    for (auto& owned : scene.Objects()) {
        const SceneObject& object = *owned;
        for (auto& b : object.Behaviours()) {
            if (auto* r = dynamic_cast<const MeshRenderer*>(b.get())) {
                renderers.push_back(r);
                rendererSurfaces.push_back(IsWater(object) ? Surface::Water : Surface::Lit);
                rendererCovers.push_back(animated.CoverOf(object));
            } else if (auto* w = dynamic_cast<const WorldText*>(b.get())) {
                worldTexts.push_back(w);
            }
        }
        // A shadow under the root of each fisherman and fish: the object whose parent is
        // not on its layer.
        const Transform* parent = object.transform().parent();
        const bool rootOfLayer = !parent || parent->sceneObject()->layer != object.layer;
        // The test for a layer of at least 0 keeps an object from matching `character` or `fish`
        // when that lookup gave a negative number.
        if (rootOfLayer && object.layer >= 0 && (object.layer == character || object.layer == fish))
            shadowCasters.push_back({&object, object.layer == character ? 0.75f : 0.45f});
        UiNode node;
        node.object = &object;
        node.canvas = Find<Canvas>(object);
        node.group = Find<CanvasGroup>(object);
        node.rect = Find<RectTransform>(object);
        node.image = Find<UIImage>(object);
        node.text = Find<UIText>(object);
        node.button = Find<UIButton>(object);
        // The node's index is the list's size before it is added, so this must stay ahead of the
        // push_back below. WalkUi uses the map to get from a child transform to its node.
        nodeOf.emplace(&object, static_cast<int>(nodes.size()));
        // Only objects without a parent start a walk; the ones below them are reached through
        // their transforms, and listing them here too would draw them twice.
        if (!parent && (node.canvas || node.rect))
            canvasRoots.push_back(static_cast<int>(nodes.size()));
        nodes.push_back(node);
    }
}

// The steps depend on each other: animated.Build decides which shapes BuildShapes leaves out, and
// BuildShapes finds the water level that BuildShadows uses.
void DrawList::Build(const Scene& scene, const Camera* camera, GlyphAtlas* font, float time) {
    if (NeedsRebuild(scene)) Rebuild(scene);
    for (auto& batch : instances) batch.clear();
    // animated.Build clears these itself but runs only with a camera; without this line a frame
    // that has none would keep the last frame's instances.
    for (auto& batch : animated.batches) batch.instances.clear();
    worldText.clear();
    ui.clear();
    seconds = time;
    screen = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    // Everything was emptied above, so returning here draws nothing rather than the previous
    // picture.
    if (scene.isTemplateStore) return;
    if (camera) {
        view = camera->WorldToCameraMatrix();
        projection = camera->ProjectionMatrix();
        clearColor = camera->backgroundColor;
        animated.Build(Time::TimeSinceLevelLoad());
        BuildShapes();
        BuildShadows(scene);
        if (font && font->Loaded()) BuildWorldText(*font);
    }
    // The UI needs no camera. Without a loaded font its panels and icons are still drawn and only
    // the text is left out.
    BuildUi(font && font->Loaded() ? font : nullptr);
}

void DrawList::BuildShapes() {
    // A value far below any real level means that no water was found; BuildShadows tests for it.
    waterLevel = -1e9f;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer& r = *renderers[i];
        if (animated.Hides(rendererCovers[i])) continue;  // baked into its mesh
        if (!r.IsActiveAndEnabled()) continue;
        const auto shape = static_cast<std::size_t>(r.shape);
        // Skips a shape without a mesh of its own. A negative value turns into a huge one in the
        // cast and is caught as well.
        if (shape >= ShapeMesh::ShapeCount) continue;
        glm::vec4 color = r.color;
        glm::vec4 emission(0.0f);
        glm::vec3 scale = ShapeMesh::ScaleFor(r.shape, r.size);
        Surface surface = rendererSurfaces[i];
        const MaterialPropertyBlock& block = r.PropertyBlock();
        // Values set in the property block take the place of the renderer's own colour and the
        // zero emission, each only if it is present.
        if (!block.IsEmpty()) {
            if (block.HasProperty(colorId)) color = block.GetColor(colorId);
            if (block.HasProperty(emissionId)) emission = block.GetColor(emissionId);
            if (block.HasProperty(animateTimeId)) {
                // An effect that plays out: it grows and fades as its time runs to one.
                const float t = std::clamp(block.GetFloat(animateTimeId), 0.0f, 1.0f);
                // At t = 0.5 the effect has a width factor of 0.4 + 0.6 = 1 and half its alpha; at
                // t = 1 it is 1.6 wide with alpha 0 and is dropped below. Its height does not
                // change.
                scale *= glm::vec3(0.4f + 1.2f * t, 1.0f, 0.4f + 1.2f * t);
                color.w *= 1.0f - t;
            }
        }
        // See-through shapes are effects (the boost ring and glow) or the dark shapes of
        // fish under the water: they are blended over the rest, lit as a glow.
        if (color.w < 0.99f) surface = Surface::Glow;
        if (color.w <= 0.0f) continue;
        glm::mat4 model = r.transform()->LocalToWorldMatrix();
        // Taken before the offset is added, so the level is that of the object itself. With
        // several waters the highest counts.
        if (surface == Surface::Water) waterLevel = std::max(waterLevel, model[3].y);
        // A vertex meets these in reverse: it is scaled first, then moved by the offset, then
        // placed by the object. Swapping the two calls would scale the offset as well.
        model = glm::translate(model, r.offset);
        model = glm::scale(model, scale);
        // The fourth part of the emission carries the surface number to the shader, so the alpha
        // of an emission colour is dropped here.
        instances[static_cast<std::size_t>(BatchIndex(static_cast<int>(shape), surface))].push_back(
            {model, color, glm::vec4(glm::vec3(emission), static_cast<float>(surface))});
    }
}

// Runs after BuildShapes, whose waterLevel it reads. Without water the lowest floor is 0.
void DrawList::BuildShadows(const Scene& scene) {
    auto& out = instances[BatchIndex(ShapeMesh::ShadowDisc, Surface::Shadow)];
    const float water = waterLevel > -1e8f ? waterLevel : 0.0f;
    for (const ShadowCaster& caster : shadowCasters) {
        if (!caster.object->ActiveInHierarchy()) continue;
        const glm::vec3 p = caster.object->transform().Position();
        // The shadow lies on what is below: a deck or the island (their colliders; not
        // fishermen or fish), else the water. A fisherman standing casts it at his feet;
        // one held up or a fish in flight casts a smaller, paler one the higher it is.
        float floor = water;
        RaycastHit hit;
        // The ray starts 0.05 above the object's place, so a deck exactly at its feet is still
        // below the start and can be hit.
        const Ray down(p + glm::vec3(0.0f, 0.05f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f));
        if (Physics::Raycast(scene, down, 100.0f, LayerMask{shadowFloorMask}, hit))
            floor = std::max(floor, hit.point.y);
        // Under the water (a fish waiting in the net) there is nothing to cast one on.
        if (p.y < floor - 0.02f) continue;
        // A place up to 0.02 below the floor passes the test above, and this counts it as standing
        // on it.
        const float height = std::max(p.y - floor, 0.0f);
        // A character 2 units up has fade 1 / (1 + 1) = 0.5, so its radius is 0.75 * (0.6 + 0.2) =
        // 0.6 and its strength 0.225; on the floor they are 0.75 and 0.45.
        const float fade = 1.0f / (1.0f + height * 0.5f);
        const float radius = caster.radius * (0.6f + 0.4f * fade);
        const float strength = 0.45f * fade;
        glm::mat4 model = glm::translate(glm::mat4(1.0f), {p.x, floor + 0.01f, p.z});
        // The disc has a diameter of 1, hence twice the radius. The lift of 0.01 above keeps it
        // from lying in the floor's own plane.
        model = glm::scale(model, {radius * 2.0f, 1.0f, radius * 2.0f});
        out.push_back({model, glm::vec4(0.0f, 0.0f, 0.0f, strength),
                       glm::vec4(0.0f, 0.0f, 0.0f, static_cast<float>(Surface::Shadow))});
    }
}

void DrawList::BuildWorldText(GlyphAtlas& font) {
    // Text in the world is there to be read (a lock's price): it stands upright in the
    // screen's plane wherever the camera looks from, at its object's place and scale. Its
    // object's own turn would leave it sideways or edge-on seen from another stage's view.
    const glm::mat4 eye = glm::inverse(view);
    const glm::vec3 right = glm::normalize(glm::vec3(eye[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(eye[1]));
    const glm::vec3 facing = glm::cross(right, up);
    const glm::mat4 toClip = projection * view;
    for (const WorldText* w : worldTexts) {
        if (!w->IsActiveAndEnabled() || w->text.empty()) continue;
        const glm::mat4 placed = w->transform()->LocalToWorldMatrix();
        // The length of the object's x axis is used as the scale for both directions, so its turn
        // has no effect on the size.
        const float scale = glm::length(glm::vec3(placed[0]));
        glm::vec4 at = placed[3];
        // A price whose place is on the screen is read whole: a line that would run over
        // a side edge slides along the screen's rows until it is inside. The line lies in
        // a plane square to the view, so a step along `right` moves it evenly sideways.
        const glm::vec4 clip = toClip * at;
        // The same place one world unit to the right; the difference between the two on the screen
        // tells how far a unit reaches at this distance.
        const glm::vec4 aside = toClip * (at + glm::vec4(right, 0.0f));
        // Only text whose own place is in front of the camera and between the side edges is moved.
        // Text beyond them stays where it is, so it leaves the screen with its object.
        if (clip.w > 0.0f && std::abs(clip.x) <= clip.w && aside.w > 0.0f) {
            const float perUnit = aside.x / aside.w - clip.x / clip.w;  // NDC per world unit
            float widest = 0.0f;
            // Finds the widest line, because all lines share one shift. With <= the empty line
            // after a closing newline is visited too, as in AddText.
            for (std::size_t start = 0; start <= w->text.size();) {
                std::size_t end = w->text.find('\n', start);
                if (end == std::string::npos) end = w->text.size();
                widest = std::max(
                    widest, font.MeasureLine(std::string_view(w->text).substr(start, end - start)));
                start = end + 1;
            }
            const float width = widest * w->fontSize / GlyphAtlas::BakeSize * scale * perUnit;
            const int column = static_cast<int>(w->alignment) % 3;  // left, centre, right
            const float x = clip.x / clip.w;
            const float left = column == 0 ? x : column == 1 ? x - width * 0.5f : x - width;
            // The glyphs' own overhang and a breath of room beyond the measured advances.
            constexpr float Edge = 0.96f;
            float shift = 0.0f;
            // A centred line at x = 0.9 with width 0.4 runs from 0.7 to 1.1, so shift is 0.96 -
            // 1.1 = -0.14 and it ends at 0.96. The left edge is tested second and wins: a line too
            // wide for the screen keeps its beginning visible.
            if (left + width > Edge) shift = Edge - (left + width);
            if (left + shift < -Edge) shift = -Edge - left;
            // Dividing by perUnit turns the shift from screen units back into world units; the
            // test for a positive value also rules out a division by zero.
            if (shift != 0.0f && perUnit > 0.0f) at += glm::vec4(right * (shift / perUnit), 0.0f);
        }
        const glm::mat4 m(glm::vec4(right * scale, 0.0f), glm::vec4(up * scale, 0.0f),
                          glm::vec4(facing * scale, 0.0f), at);
        // Both corners of the box are zero, so the alignment places the text around the object's
        // point itself.
        AddText(worldText, font, m,
                {w->text, w->fontSize, glm::vec2(0.0f), glm::vec2(0.0f), w->alignment, w->color});
    }
}

void DrawList::BuildUi(GlyphAtlas* font) {
    // Canvases draw in sorting order, equal orders as listed (an insertion sort: few
    // roots, and it never allocates).
    for (std::size_t i = 1; i < canvasRoots.size(); ++i)
        for (std::size_t j = i; j > 0; --j) {
            // A root without a canvas sorts as order 0.
            auto order = [&](int n) {
                const Canvas* c = nodes[static_cast<std::size_t>(n)].canvas;
                return c ? c->sortingOrder : 0;
            };
            // Stopping at equal orders keeps them as listed. The list stays sorted from frame to
            // frame, so later frames mostly just compare neighbours.
            if (order(canvasRoots[j - 1]) <= order(canvasRoots[j])) break;
            std::swap(canvasRoots[j - 1], canvasRoots[j]);
        }
    for (int root : canvasRoots) WalkUi(root, 1.0f, true, nullptr, font);
}

// Draws a node and then its children, so children lie over their parent and later siblings over
// earlier ones. Alpha, interactable and button are passed by value: what a node changes reaches
// its own subtree and no sibling.
void DrawList::WalkUi(int index, float alpha, bool interactable, const UIButton* button,
                      GlyphAtlas* font) {
    const UiNode& node = nodes[static_cast<std::size_t>(index)];
    const SceneObject& object = *node.object;
    // Its own flag is enough, since the walk never gets below an inactive parent.
    if (!object.ActiveSelf()) return;
    if (node.canvas && !node.canvas->enabled) return;
    if (node.group && node.group->enabled) {
        const float a = std::clamp(node.group->alpha, 0.0f, 1.0f);
        // A group at 0.5 inside another at 0.5 gives 0.25; with ignoreParentGroups it gives 0.5.
        alpha = node.group->ignoreParentGroups ? a : alpha * a;
        interactable = node.group->ignoreParentGroups ? node.group->interactable
                                                      : interactable && node.group->interactable;
    }
    // The nearest enabled button on the way down decides the look of the images on it and below
    // it.
    if (node.button && node.button->enabled) button = node.button;
    // At alpha 0 the node draws nothing, but its children are still walked, because a group below
    // may ignore its parents and be visible.
    if (node.rect && alpha > 0.0f) {
        const Rect r = node.rect->LocalRect();
        const glm::vec2 min = r.Min(), max = r.Max();
        glm::mat4 m(0.0f);
        bool haveMatrix = false;
        // Worked out on first use and shared by image and text, so a node that draws neither never
        // pays for it.
        auto matrix = [&]() -> const glm::mat4& {
            if (!haveMatrix) m = object.transform().LocalToWorldMatrix();
            haveMatrix = true;
            return m;
        };
        if (const UIImage* image = node.image; image && image->enabled) {
            glm::vec4 color = image->color;
            Fill fill = Fill::RoundedRect;
            // A panel of 200 x 50 gets corners of radius 50 * 0.18 = 9.
            float radius = std::min(r.width, r.height) * 0.18f;
            if (image->sprite) {
                color *= image->sprite->color;
                fill = image->sprite->name == "coin" ? Fill::Coin : Fill::Fish;
            }
            if (button) {
                const bool usable = button->interactable && interactable;
                color = ButtonLook(color, usable, button->IsPressed());
            }
            color.w *= alpha;
            glm::vec2 hi = max;
            const float fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            if (fillAmount < 1.0f) {
                // Cuts from the right: 0.25 of a panel 200 wide leaves the left 50. The rest is
                // drawn as a plain square-cornered panel, even if the image has a sprite.
                hi.x = min.x + (max.x - min.x) * fillAmount;
                fill = Fill::RoundedRect;
                radius = 0.0f;
            }
            // A full-screen panel (the fade) has square corners.
            if (r.width >= screen.x * 0.9f && r.height >= screen.y * 0.9f) radius = 0.0f;
            if (color.w > 0.0f && hi.x > min.x) AddQuad(ui, matrix(), min, hi, color, fill, radius);
        }
        if (const UIText* text = node.text; text && font && text->enabled && !text->text.empty()) {
            // Text takes the groups' alpha but not the button look, so a label keeps its colour
            // when its button is pressed or unusable.
            glm::vec4 color = WithAlpha(text->color, alpha);
            if (color.w > 0.0f)
                AddText(ui, *font, matrix(),
                        {text->text, text->fontSize, min, max, text->alignment, color});
        }
    }
    for (const Transform* child : object.transform().children()) {
        // A child that was not in the scene's list at the last rebuild has no node and is passed
        // over with all below it.
        auto it = nodeOf.find(child->sceneObject());
        if (it != nodeOf.end()) WalkUi(it->second, alpha, interactable, button, font);
    }
}

// Adds two triangles, a b c and a c d, as six vertices without an index buffer. Positions go
// through `m`, but the local offsets and half size stay in the quad's own units, which is what the
// shader measures edges and radius in.
void DrawList::AddQuad(std::vector<UiVertex>& out, const glm::mat4& m, glm::vec2 min, glm::vec2 max,
                       glm::vec4 color, Fill fill, float radius, glm::vec2 uvMin, glm::vec2 uvMax) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    const glm::vec2 style(static_cast<float>(fill), radius);
    auto vertex = [&](float x, float y, float u, float v) {
        const glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
        return UiVertex{glm::vec3(p), glm::vec2(x, y) - centre, half, color, {u, v}, style};
    };
    // The bottom corners take uvMax.y and the top ones uvMin.y, so v runs downwards in the atlas
    // while y runs upwards here.
    const UiVertex a = vertex(min.x, min.y, uvMin.x, uvMax.y);
    const UiVertex b = vertex(max.x, min.y, uvMax.x, uvMax.y);
    const UiVertex c = vertex(max.x, max.y, uvMax.x, uvMin.y);
    const UiVertex d = vertex(min.x, max.y, uvMin.x, uvMin.y);
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(a);
    out.push_back(c);
    out.push_back(d);
}

void DrawList::AddText(std::vector<UiVertex>& out, GlyphAtlas& font, const glm::mat4& m,
                       const TextBox& box) {
    if (box.size <= 0.0f) return;
    const std::string_view all = box.text;
    const glm::vec2 boxMin = box.boxMin, boxMax = box.boxMax;
    const glm::vec4 color = box.color;
    // Font measures are in units of the bake size; k brings them to the wanted one. At half the
    // bake size, for example, k is 0.5 and each advance is halved.
    const float k = box.size / GlyphAtlas::BakeSize;
    const float lineHeight = font.LineHeight() * k;
    int lines = 1;
    // Each newline adds a line, so "a\nb" makes 2 and a closing newline counts an empty last line.
    for (char c : all) lines += c == '\n';
    // The anchor counts through rows of three: 5 gives column 2 and row 1, the middle right.
    const int a = static_cast<int>(box.anchor);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    const float block = lines * lineHeight;
    // The baseline of the first line.
    float top = row == 0   ? boxMax.y
                : row == 1 ? (boxMin.y + boxMax.y) * 0.5f + block * 0.5f
                           : boxMin.y + block;
    // The baseline lies one ascent below the top of the line, and glyph quads are placed relative
    // to it.
    float baseline = top - font.Ascent() * k;
    std::size_t lineStart = 0;
    // After the last line lineStart is one past the size, which ends the loop. An empty text
    // passes through once and adds nothing.
    while (lineStart <= all.size()) {
        std::size_t lineEnd = all.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = all.size();
        const std::string_view line = all.substr(lineStart, lineEnd - lineStart);
        const float width = font.MeasureLine(line) * k;
        float x = column == 0   ? boxMin.x
                  : column == 1 ? (boxMin.x + boxMax.x) * 0.5f - width * 0.5f
                                : boxMax.x - width;
        // Starts again at 0 for each line, so no kerning pair reaches across a line break.
        char32_t previous = 0;
        for (std::size_t at = 0; at < line.size();) {
            // Moves `at` past the bytes it read, which is why the loop has no step of its own.
            const char32_t c = GlyphAtlas::NextCodepoint(line, at);
            x += font.Kerning(previous, c) * k;
            previous = c;
            const GlyphAtlas::Glyph& g = font.Get(c);
            // A glyph without an area, such as a space, adds no quad but still moves x by its
            // advance.
            if (g.uvMax.x > g.uvMin.x) {
                const glm::vec2 lo(x + g.quadMin.x * k, baseline + g.quadMin.y * k);
                const glm::vec2 hi(x + g.quadMax.x * k, baseline + g.quadMax.y * k);
                AddQuad(out, m, lo, hi, color, Fill::Glyph, k, g.uvMin, g.uvMax);
            }
            x += g.advance * k;
        }
        baseline -= lineHeight;
        lineStart = lineEnd + 1;
    }
}

// Counts only lists that have something in them, since empty ones are skipped when drawing. World
// text and UI are one call each, however many quads they hold.
int DrawList::DrawCalls() const {
    int calls = 0;
    for (const auto& batch : instances) calls += batch.empty() ? 0 : 1;
    calls += animated.DrawCalls();
    calls += worldText.empty() ? 0 : 1;
    calls += ui.empty() ? 0 : 1;
    return calls;
}
