// UIHitTest: what a pointer at a screen pixel is over. Graphics that are raycast targets
// on active objects, under no canvas group that lets pointers through, stop the pointer;
// the one drawn last (highest canvas sortingOrder, then the later in the hierarchy) is on
// top. Layout must have run for positions set through anchoredPosition to count.
#pragma once

#include <glm/glm.hpp>

class Scene;
class UIButton;
class UIGraphic;

class UIHitTest {
public:
    static bool IsPointerOverUI(const Scene& scene, glm::vec2 pixel);
    // The topmost graphic under the pixel, or nullptr.
    static UIGraphic* GraphicAt(const Scene& scene, glm::vec2 pixel);
    // The button that owns the topmost graphic (on it or a parent), or nullptr. A button
    // covered by another element is not found.
    static UIButton* ButtonAt(const Scene& scene, glm::vec2 pixel);
};
