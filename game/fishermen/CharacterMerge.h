// CharacterMerge: two fishermen of a level become one of the next. A drop onto a fisherman
// merges at once; a drop onto a full spot and the merge button first walk the one (ch1)
// onto the other (ch2). The new fisherman takes the place of the one who stood still.
// Part of the fishermen's control system, which starts every merge.
#pragma once

#include <glm/glm.hpp>

#include "platform/time/Routine.h"

class CharacterComponent;
class CharacterRoutines;
class GameStat;
class ResourcesData;

namespace Corvel {
class GameEvent;
class GameFunction;
}  // namespace Corvel

class CharacterMerge {
public:
    // The walk of one onto the other takes these many seconds.
    static constexpr float MergePeriod = 0.4f;

    explicit CharacterMerge(CharacterRoutines& routines) : routines(routines) {}
    CharacterMerge(const CharacterMerge&) = delete;
    CharacterMerge& operator=(const CharacterMerge&) = delete;

    void Connect(GameStat& stat, Corvel::GameEvent& events, Corvel::GameFunction& functions);

    // A drop onto a full spot: ch1 walks onto its same-level ch2, then they merge there.
    void ApproachAtSpot(CharacterComponent* ch1, CharacterComponent* ch2, int spotIndex);
    // The merge button: the lowest level with two free fishermen on the island; within it
    // the two announced first. Levels at the top of the ladder are passed over.
    void MergeButtonPair(const ResourcesData& resources);
    void MergeCharacter(CharacterComponent* ch1, CharacterComponent* ch2);
    void MergeFishingCharacter(CharacterComponent* ch1, CharacterComponent* ch2, int spotIndex);
    Routine MergeFishingCharacterIE(CharacterComponent* ch1, CharacterComponent* ch2, int spotIndex,
                                    float period);
    Routine AutoMergeIE(CharacterComponent* ch1, CharacterComponent* ch2, float period);
    // Eases ch1 onto ch2 (position and rotation) over `period`; both approaches start with it.
    Routine MoveOntoIE(CharacterComponent* ch1, CharacterComponent* ch2, float period);
    void SpawnMergeEffect(glm::vec3 position);

private:
    CharacterRoutines& routines;
    GameStat* gameStat = nullptr;
    Corvel::GameEvent* gameEvent = nullptr;
    Corvel::GameFunction* gameFunction = nullptr;

    // A fresh fisherman of the next level, or null when the level has none.
    CharacterComponent* SpawnNextLevel(const CharacterComponent* character);
};
