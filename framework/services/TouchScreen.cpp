// TouchScreen: the queue and the per-frame step of the headless touch screen.
#include "framework/services/TouchScreen.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/UIHitTest.h"

namespace Corvel {

namespace {
// A release this far off the screen lets a button go without a click.
constexpr glm::vec2 Nowhere{-1.0e9f, -1.0e9f};
}  // namespace

// Finger changes wait in per-finger queues and are played out frame by frame. Queue judges a
// change against willBeDown, the state after everything already queued, while Apply sets down,
// phase and position, the state of the current frame. BeginFrame has to run before the frame's
// touches are read: it drops lifted fingers, marks the others Stationary, then applies the next
// changes. Touches are read through `order`, so a touch index is a place in that list and not a
// finger id.
TouchScreen::TouchScreen() {
    order.reserve(MaxFingers);
}

bool TouchScreen::Queue(int fingerId, Change change, std::optional<glm::vec2> position,
                        std::string& error) {
    if (fingerId < 0 || fingerId >= MaxFingers) {
        error = "finger must be from 0 to " + std::to_string(MaxFingers - 1);
        return false;
    }
    Finger& finger = fingers[static_cast<std::size_t>(fingerId)];
    const std::string name = "finger " + std::to_string(fingerId);
    switch (change) {
        case Change::Began:
            // Tested on willBeDown rather than down, so began, ended and began again can all be
            // queued before a single frame runs.
            if (finger.willBeDown) {
                error = name + " is already down";
                return false;
            }
            if (!position) {
                error = "began needs a position";
                return false;
            }
            finger.willBeDown = true;
            break;
        case Change::Moved:
            if (!finger.willBeDown) {
                error = name + " is not down";
                return false;
            }
            if (!position) {
                error = "moved needs a position";
                return false;
            }
            break;
        case Change::Ended:
        case Change::Canceled:
            if (!finger.willBeDown) {
                error = name + " is not down";
                return false;
            }
            finger.willBeDown = false;
            break;
    }
    // Reached only once the checks have passed, so a refused change leaves both the queue and
    // willBeDown as they were.
    finger.queue.push_back(Pending{change, position});
    return true;
}

void TouchScreen::BeginFrame(Scene& current) {
    // Scenes are told apart by address. Only the button presses are dropped here; fingers that are
    // down stay listed and keep their queues.
    if (scene != &current) {
        // The buttons the fingers pressed belong to a scene that is gone.
        for (Finger& finger : fingers) finger.pointer.Cancel();
        scene = &current;
    }
    // Fingers lifted last frame are gone; the rest stay where they are.
    order.erase(std::remove_if(order.begin(), order.end(),
                               [this](int id) {
                                   const Finger& f = fingers[static_cast<std::size_t>(id)];
                                   return f.phase == TouchInfo::Ended ||
                                          f.phase == TouchInfo::Canceled;
                               }),
                order.end());
    // Has to follow the pruning of `order`, which looks for the Ended and Canceled phases that
    // this loop overwrites with None.
    for (Finger& finger : fingers) {
        if (finger.down && finger.phase != TouchInfo::Ended && finger.phase != TouchInfo::Canceled)
            finger.phase = TouchInfo::Stationary;
        else {
            finger.down = false;
            finger.phase = TouchInfo::None;
        }
    }
    // Ids are walked upward, so two fingers that begin in the same frame are listed by id,
    // whichever was queued first.
    for (int id = 0; id < MaxFingers; ++id) {
        Finger& finger = fingers[static_cast<std::size_t>(id)];
        if (finger.queue.empty()) continue;
        const Pending pending = finger.queue.front();
        finger.queue.pop_front();
        Apply(current, id, pending);
    }
}

void TouchScreen::Apply(Scene& current, int fingerId, const Pending& pending) {
    Finger& finger = fingers[static_cast<std::size_t>(fingerId)];
    // Stored before the switch, so a press or release below already uses the new position.
    if (pending.position) finger.position = *pending.position;
    switch (pending.change) {
        case Change::Began:
            finger.down = true;
            finger.phase = TouchInfo::Began;
            order.push_back(fingerId);
            finger.pointer.Down(current, finger.position);
            break;
        case Change::Moved:
            finger.phase = TouchInfo::Moved;
            break;
        case Change::Ended:
            // `down` stays true while the lift is being reported; the next BeginFrame sees this
            // phase, clears the flag and takes the finger off the list.
            finger.phase = TouchInfo::Ended;
            finger.pointer.Up(current, finger.position);
            break;
        case Change::Canceled:
            finger.phase = TouchInfo::Canceled;
            // Only the pointer is given the far-off point; finger.position keeps the real place
            // for GetTouch.
            finger.pointer.Up(current, Nowhere);
            break;
    }
}

// Queued changes are thrown away as well, so willBeDown must be reset along with down, or the next
// began would be refused. The scene pointer is kept.
void TouchScreen::Clear() {
    for (Finger& finger : fingers) {
        finger.pointer.Cancel();
        finger.queue.clear();
        finger.down = false;
        finger.willBeDown = false;
        finger.phase = TouchInfo::None;
    }
    order.clear();
}

bool TouchScreen::WillBeDown(int fingerId) const {
    return fingerId >= 0 && fingerId < MaxFingers &&
           fingers[static_cast<std::size_t>(fingerId)].willBeDown;
}

int TouchScreen::PendingChanges() const {
    int count = 0;
    for (const Finger& finger : fingers) count += static_cast<int>(finger.queue.size());
    return count;
}

ITouchSource::Touch TouchScreen::GetTouch(int index) const {
    // An index outside the listed touches gives a default Touch.
    if (index < 0 || index >= TouchCount()) return Touch{};
    const int id = order[static_cast<std::size_t>(index)];
    const Finger& finger = fingers[static_cast<std::size_t>(id)];
    return Touch{id, finger.phase, finger.position};
}

bool TouchScreen::IsPointerOverUI(int fingerId, bool& answered) const {
    answered = false;
    // With no scene yet, or an id out of range, `answered` stays false, so the caller can tell
    // "cannot say" from a real no. A finger that is up is tested at its last position.
    if (!scene || fingerId < 0 || fingerId >= MaxFingers) return false;
    answered = true;
    return UIHitTest::IsPointerOverUI(*scene, fingers[static_cast<std::size_t>(fingerId)].position);
}

}  // namespace Corvel
