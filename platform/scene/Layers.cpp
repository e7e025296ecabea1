// Layers: one table of 32 names for the whole process; a lookup is a scan of 32 short
// strings, done when content loads, not per frame.
#include "platform/scene/Layers.h"

#include <array>

namespace {

// Built on first use, so other static initialisers may already call it. Numbers 3, 6 and 7 have no
// name, and Define never gives them out because it starts at 8.
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> fixed;
        fixed[0] = "Default";
        fixed[1] = "TransparentFX";
        fixed[2] = "Ignore Raycast";
        fixed[4] = "Water";
        fixed[5] = "UI";
        return fixed;
    }();
    return names;
}

}  // namespace

// Numbers follow the order of definition: the first new name gets 8, the next 9, and 24 fit. A
// fixed name returns its own number, so "UI" gives 5.
int Layers::Define(std::string_view name) {
    if (name.empty()) return -1;
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    for (int layer = FirstUserLayer; layer < Count; ++layer)
        if (names[static_cast<std::size_t>(layer)].empty()) {
            names[static_cast<std::size_t>(layer)] = std::string(name);
            return layer;
        }
    return -1;
}

int Layers::NameToLayer(std::string_view name) {
    // Nameless layers hold an empty string, so without this test an empty name would match layer
    // 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < Count; ++layer)
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    return -1;
}

// Refers to the table's own string, so a later Define or Reset can change what the caller holds.
const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::Reset() {
    auto& names = Names();
    for (int layer = FirstUserLayer; layer < Count; ++layer)
        names[static_cast<std::size_t>(layer)].clear();
}
