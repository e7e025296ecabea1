// WebTouchInput: per finger, what is waiting is at most a press, the latest move and a
// lift, handed over in that order.
#include "web/WebTouchInput.h"

#include <string>

void WebTouchInput::SetView(glm::vec2 cssSize, glm::ivec2 pixels) {
    scale = {cssSize.x > 0.0f ? static_cast<float>(pixels.x) / cssSize.x : 1.0f,
             cssSize.y > 0.0f ? static_cast<float>(pixels.y) / cssSize.y : 1.0f};
    height = static_cast<float>(pixels.y);
}

glm::vec2 WebTouchInput::ToScreen(glm::vec2 css) const {
    return {css.x * scale.x, height - css.y * scale.y};
}

int WebTouchInput::Find(long identifier) const {
    for (int i = 0; i < Slots; ++i)
        if (slots[i].bound && slots[i].identifier == identifier) return i;
    return -1;
}

// A slot still handing over the lift of its last finger is not given to a new one.
int WebTouchInput::FreeSlot(long identifier) const {
    if (identifier == Mouse) return slots[MouseSlot].bound ? -1 : MouseSlot;
    for (int i = 0; i < MouseSlot; ++i)
        if (!slots[i].bound && !slots[i].Waiting()) return i;
    return -1;
}

void WebTouchInput::Pointer(long identifier, Phase phase, glm::vec2 css) {
    const glm::vec2 at = ToScreen(css);
    if (phase == Phase::Began) {
        // A press of a pointer still down here (its lift was lost) ends the old one first.
        if (Find(identifier) >= 0) Pointer(identifier, Phase::Canceled, css);
        const int free = FreeSlot(identifier);
        if (free < 0) return;
        Slot& slot = slots[free];
        slot = Slot{};
        slot.identifier = identifier;
        slot.bound = true;
        slot.began = true;
        slot.beganAt = at;
        return;
    }
    const int found = Find(identifier);
    if (found < 0) return;
    Slot& slot = slots[found];
    if (phase == Phase::Moved) {
        slot.moved = true;
        slot.movedTo = at;
        return;
    }
    slot.bound = false;
    slot.ended = true;
    slot.canceled = phase == Phase::Canceled;
    slot.endedAt = at;
}

void WebTouchInput::Feed(Corvel::TouchScreen& screen) {
    std::string error;
    for (int i = 0; i < Slots; ++i) {
        Slot& slot = slots[i];
        if (slot.began) {
            // The screen may still hold this finger down (a command left it so): lift it.
            if (screen.WillBeDown(i))
                screen.Queue(i, Corvel::TouchScreen::Change::Canceled, std::nullopt, error);
            screen.Queue(i, Corvel::TouchScreen::Change::Began, slot.beganAt, error);
            slot.began = false;
        } else if (slot.moved) {
            if (screen.WillBeDown(i))
                screen.Queue(i, Corvel::TouchScreen::Change::Moved, slot.movedTo, error);
            slot.moved = false;
        } else if (slot.ended) {
            if (screen.WillBeDown(i))
                screen.Queue(i,
                             slot.canceled ? Corvel::TouchScreen::Change::Canceled
                                           : Corvel::TouchScreen::Change::Ended,
                             slot.endedAt, error);
            slot.ended = slot.canceled = false;
        }
    }
}

void WebTouchInput::FeedAll(Corvel::TouchScreen& screen) {
    while (Pending()) Feed(screen);
}

bool WebTouchInput::Pending() const {
    for (const Slot& slot : slots)
        if (slot.Waiting()) return true;
    return false;
}
