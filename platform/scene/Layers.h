// Layers: the 32 layer numbers and their names. Content and code name layers
// ("Character", "EffectCharacter"); objects and ray casts use the numbers. The engine's
// own names are fixed; the game defines the rest at start-up.
#pragma once

#include <string>
#include <string_view>

class Layers {
public:
    Layers() = delete;

    static constexpr int Count = 32;
    // Fixed names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    // Defined names take the free numbers from FirstUserLayer up.
    static constexpr int FirstUserLayer = 8;

    // The number of the name, defining it when new; -1 for an empty name or when every
    // number from FirstUserLayer up is taken.
    static int Define(std::string_view name);
    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    // "" for a number out of range or without a name.
    static const std::string& LayerToName(int layer);
    // Back to the fixed names only (tests).
    static void Reset();
};
