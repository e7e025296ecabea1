// WebTouchInput: the browser's pointers (every finger of a touch screen, and the mouse of
// a desktop browser) turned into the changes of the game's touch screen. Events come
// between frames in the page's own coordinates (CSS pixels from the canvas's top-left);
// they are kept per finger until the next frame takes them, in screen pixels with the
// origin bottom-left. A finger hands over at most one change a frame, the way a phone
// reports it: several moves before a frame are one move to where the finger is now, and
// a tap that went down and up between two frames is a press in one and a release in the
// next. Browser touch identifiers are arbitrary; each finger gets the lowest free slot of
// the touch screen, and the mouse has a slot of its own.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "framework/services/TouchScreen.h"

class WebTouchInput {
public:
    static constexpr int Slots = Corvel::TouchScreen::MaxFingers;
    static constexpr int MouseSlot = Slots - 1;  // fingers take the slots below it
    static constexpr long Mouse = -1;            // the identifier of the mouse

    enum class Phase { Began, Moved, Ended, Canceled };

    // The canvas as the page lays it out (CSS pixels) and as the game draws it (pixels).
    void SetView(glm::vec2 cssSize, glm::ivec2 pixels);

    // One browser event of one pointer, at `css` from the canvas's top-left. A move or an
    // end of a pointer that never began here is ignored; so is a new finger when every
    // slot is taken.
    void Pointer(long identifier, Phase phase, glm::vec2 css);

    // Queues the next change of each finger on the touch screen: one per finger, for
    // the frame about to run.
    void Feed(Corvel::TouchScreen& screen);
    // Queues everything collected, in order (a game stepped by commands takes them over
    // the frames it is stepped).
    void FeedAll(Corvel::TouchScreen& screen);
    bool Pending() const;

    // Screen pixels, origin bottom-left, of a point in CSS pixels from the top-left.
    glm::vec2 ToScreen(glm::vec2 css) const;

private:
    struct Slot {
        long identifier = 0;
        bool bound = false;  // a pointer is down on this slot
        bool began = false, moved = false, ended = false, canceled = false;
        glm::vec2 beganAt{0.0f}, movedTo{0.0f}, endedAt{0.0f};
        bool Waiting() const { return began || moved || ended; }
    };
    int Find(long identifier) const;
    int FreeSlot(long identifier) const;

    std::array<Slot, Slots> slots{};
    glm::vec2 scale{1.0f};
    float height = 1.0f;
};
