// DevelopmentKeys: the few keyboard keys the development tools read (the screenshot keys).
// A desktop host fills them in at the start of each frame; a phone or a headless run never
// does, so no key is ever held there and the tools stay quiet.
#pragma once

#include <array>
#include <cstddef>

namespace Corvel {

class DevelopmentKeys {
public:
    enum class Key { LeftShift, S, G };
    static constexpr std::size_t KeyCount = 3;
    using KeySet = std::array<bool, KeyCount>;

    DevelopmentKeys() = delete;

    // Held during this frame.
    static bool GetKey(Key key) { return held[Index(key)]; }
    // Went down since the last frame.
    static bool GetKeyDown(Key key) { return pressed[Index(key)]; }

    // The host's input phase: what is held now and what went down since the last frame.
    static void SetFrame(const KeySet& heldNow, const KeySet& pressedNow) {
        held = heldNow;
        pressed = pressedNow;
    }
    static void Reset() { held = pressed = KeySet{}; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static inline KeySet held{};
    static inline KeySet pressed{};
};

}  // namespace Corvel
