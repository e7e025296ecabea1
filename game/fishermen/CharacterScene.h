// CharacterScene: how a fisherman stands in the scene while he is moved about: the layer
// his body and graphic share, his rod and his boost glow hidden, and the island he is put
// on. Drag, placement and merge all need these, so they live in one place.
#pragma once

class CharacterComponent;
class GameStat;
class Transform;

class CharacterScene {
public:
    // His own scene object and his graphic always share one layer.
    static void SetLayer(CharacterComponent& character, int layer);
    static void HideRod(CharacterComponent& character);
    static void HideBoostEffect(CharacterComponent& character);
    // The merge area's transform, or null before the level has one.
    static Transform* IslandTransform(const GameStat& stat);
};
