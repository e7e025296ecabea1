// CharacterPlacement: where fishermen come into play and where they go. A bought fisherman
// falls onto the island at a constant speed; one put down on the island stays where he was
// let go; one let go over a free place walks there and starts fishing; a refused one goes
// back to his place or to where he was picked up, and one with nowhere to go walks to the
// island's middle. Part of the fishermen's control system, which starts it all.
#pragma once

#include <glm/glm.hpp>

#include "platform/time/Routine.h"

class CharacterComponent;
class CharacterRoutines;
class FishingSpotComponent;
class GameStat;
class ResourcesData;
struct CharacterFishingSpot;

namespace Corvel {
class GameEvent;
class GameFunction;
}  // namespace Corvel

class CharacterPlacement {
public:
    // The walks to a place and the returns take these many seconds.
    static constexpr float PlacePeriod = 0.4f;
    static constexpr float ReturnPeriod = 0.5f;
    // The tutorial's first fisherman lands with this share of a catch gathered.
    static constexpr float TutorialHeadStart = 0.7f;
    static constexpr float HalfTurn = 180.0f;
    static constexpr float IdleFadeSeconds = 0.1f;
    static constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};

    explicit CharacterPlacement(CharacterRoutines& routines) : routines(routines) {}
    CharacterPlacement(const CharacterPlacement&) = delete;
    CharacterPlacement& operator=(const CharacterPlacement&) = delete;

    void Connect(GameStat& stat, Corvel::GameEvent& events, Corvel::GameFunction& functions);

    // A new fisherman of the first level high above the island, starting his fall.
    void DropFromSky(const ResourcesData& resources, float height, float velocity);
    Routine FallOnMergeAreaIE(CharacterComponent* character, glm::vec3 start, float velocity);
    // A drop over a free place: he walks there.
    void WalkToPlace(CharacterComponent* character, FishingSpotComponent* spot, int placeIndex);
    // Reserves the place at once, so no later release can take it, then walks him there.
    void StartPlaceCharacter(CharacterComponent* character, FishingSpotComponent* spot,
                             int placeIndex, float period);
    Routine PlaceCharacterOnFishingSpot(CharacterComponent* character, FishingSpotComponent* spot,
                                        CharacterFishingSpot* place, float period);
    Routine ReturnFreeSpotIE(CharacterComponent* character, float period);
    // A refused release: back to the spot he came from, or to where he was picked up.
    void SendBack(CharacterComponent* character);
    // A drag cut short: he walks to the middle of the island, facing back, still Hold
    // until he is there.
    void SendHome(CharacterComponent* character);
    // A drop over the island: he stays where he was let go.
    void PutDown(CharacterComponent* character, glm::vec3 position);

private:
    CharacterRoutines& routines;
    GameStat* gameStat = nullptr;
    Corvel::GameEvent* gameEvent = nullptr;
    Corvel::GameFunction* gameFunction = nullptr;

    // Nowhere else to stand: he leaves his spot and walks to the island's middle.
    void ReturnToMiddle(CharacterComponent* character);
};
