// UILayout: the engine phase that lays out every RectTransform of a scene once per
// frame, parents before children, after the game has moved things in Update.
//
// It keeps, per scene, the UI elements (objects with a Canvas or a RectTransform) in an
// order where parents come first, with the index of each one's parent element, and
// rebuilds that only when an element is added or an object changes parent. A frame then
// is one walk down the list, each element laid out in its parent's rectangle as computed a
// moment before, with no type searches and no walks up the tree.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Rect.h"

class Canvas;
class RectTransform;
class Scene;
class SceneObject;

class UILayout {
public:
    static void Run(Scene& scene);

    // The per-scene list; public only so that the scene can make one.
    struct State {
        struct Element {
            SceneObject* object;
            Canvas* canvas;       // the object's first, which wins over its RectTransform
            RectTransform* rect;  // the object's first
            int parent;           // element index, or -1: laid out against the screen
            Rect local;           // its rectangle in its own space, as of this frame
        };
        std::vector<Element> elements;
        std::uint64_t rects = ~std::uint64_t{0};
        std::uint64_t canvases = ~std::uint64_t{0};
        std::uint64_t hierarchy = ~std::uint64_t{0};
        // Scratch of the rebuild, kept for its capacity.
        std::vector<int> elementOf;  // by object index
        std::vector<int> depth;
        std::vector<Element> sorted;
    };

private:
    static void Rebuild(const Scene& scene, State& state);
};
