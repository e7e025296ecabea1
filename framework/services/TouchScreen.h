// TouchScreen: a touch screen without hardware, fed by commands (the control interface,
// tests, a bot). It behaves like a phone's screen: a finger that went down stays down
// where it is and is reported Stationary every frame until it moves or lifts; a lift is
// reported once (Ended or Canceled) and the finger is gone the frame after.
//
// Changes queue per finger and each frame takes at most one change per finger, in the
// order given, so "began" then "ended" before one frame is a tap over two frames. The
// frame's changes are first offered to the HUD buttons (press on began, release and click
// on ended), the way the engine's UI sees a finger before the game does.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/services/ITouchSource.h"
#include "platform/ui/UIPointer.h"

class Scene;

namespace Corvel {

class TouchScreen : public ITouchSource {
public:
    static constexpr int MaxFingers = 10;

    enum class Change { Began, Moved, Ended, Canceled };

    TouchScreen();

    // Queues one change of a finger. A change that does not fit what the finger will be
    // doing once the changes queued before it have run (a second "began", a "moved" of a
    // finger that is up) is refused with a reason and nothing is queued. Ended and
    // Canceled without a position lift the finger where it is.
    bool Queue(int fingerId, Change change, std::optional<glm::vec2> position, std::string& error);

    // The input phase of one frame: forgets the fingers lifted last frame, takes at most one
    // queued change per finger, and hands the changes to the scene's HUD buttons.
    void BeginFrame(Scene& scene);

    // Lifts every finger at once without a report (a new scene, a reset).
    void Clear();

    // Whether the finger is down once every queued change has run.
    bool WillBeDown(int fingerId) const;
    // Changes still waiting, over all fingers.
    int PendingChanges() const;

    // ITouchSource
    bool IsMouseHost() const override { return false; }
    int TouchCount() const override { return static_cast<int>(order.size()); }
    Touch GetTouch(int index) const override;
    bool MouseButtonDown() const override { return false; }
    bool MouseButtonHeld() const override { return false; }
    bool MouseButtonUp() const override { return false; }
    glm::vec2 MousePosition() const override { return glm::vec2(0.0f); }
    bool IsPointerOverUI(int fingerId, bool& answered) const override;

private:
    struct Pending {
        Change change;
        std::optional<glm::vec2> position;
    };
    struct Finger {
        bool down = false;  // listed this frame
        TouchInfo phase = TouchInfo::None;
        glm::vec2 position{0.0f};
        bool willBeDown = false;
        std::deque<Pending> queue;
        UIPointer pointer;
    };

    void Apply(Scene& scene, int fingerId, const Pending& pending);

    std::array<Finger, MaxFingers> fingers;
    std::vector<int> order;  // finger ids listed this frame, in the order they went down
    const Scene* scene = nullptr;
};

}  // namespace Corvel
