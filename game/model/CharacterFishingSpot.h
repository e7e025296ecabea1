// CharacterFishingSpot: one standing place of a fishing spot, authored inline in the
// spot's list. Its index in that list is the place index that events and the GameStat
// queries use; `fishingCharacter` is the only runtime field (null while free).
#pragma once

class CharacterComponent;
class SceneObject;
class Transform;

struct CharacterFishingSpot {
    bool mirror = false;
    Transform* spotTransform = nullptr;
    SceneObject* spotObject = nullptr;
    CharacterComponent* fishingCharacter = nullptr;

    template <class V>
    void Fields(V& v) {
        v("mirror", mirror);
        v("spotTransform", spotTransform);
        v("spotObject", spotObject);
        v("fishingCharacter", fishingCharacter);
    }
};
