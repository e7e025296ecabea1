// GameLayers: the layer names the game's content uses besides the engine's fixed ones.
// Content can only name a layer that exists, so these are defined before any content is
// loaded, in one fixed order that gives them the same numbers in every run. The fishermen's
// two layers come first, as Definition expects.
#pragma once

#include <array>
#include <string_view>

class GameLayers {
public:
    GameLayers() = delete;

    static constexpr std::string_view character = "Character";
    static constexpr std::string_view effectCharacter = "EffectCharacter";
    static constexpr std::string_view fishingSpot = "FishingSpot";
    static constexpr std::string_view mergeArea = "MergeArea";
    static constexpr std::string_view fish = "Fish";

    static constexpr std::array<std::string_view, 5> names = {character, effectCharacter,
                                                              fishingSpot, mergeArea, fish};

    // Defines every name above that is not defined yet; harmless to call again.
    static void Define();
};
