// CharacterDrag: a fisherman under the player's finger. The pick-up lifts him off the
// island or out of his place, he trails the finger at a depth that grows with the camera's
// height, and the release asks the drop-target rule of whatever lies under the finger
// whether it takes him; a refused one is sent back. Which fisherman is held, and where the
// finger is, stay with the control system; this is what is done to him.
#pragma once

#include <glm/glm.hpp>

class Camera;
class CharacterComponent;
class CharacterPlacement;
class CharacterRoutines;
class GameStat;
struct RaycastHit;

namespace Corvel {
class Entity;
class GameEvent;
}  // namespace Corvel

class CharacterDrag {
public:
    // At this camera height the held fisherman floats as many units in front of the
    // camera as its field of view has degrees; a higher camera floats him deeper.
    static constexpr float ReferenceCameraHeight = 14.0f;
    // The easing curve runs this many times faster than the frame time.
    static constexpr float FollowRate = 3.0f;

    CharacterDrag(CharacterRoutines& routines, CharacterPlacement& placement)
        : routines(routines), placement(placement) {}
    CharacterDrag(const CharacterDrag&) = delete;
    CharacterDrag& operator=(const CharacterDrag&) = delete;

    void Connect(GameStat& stat, Corvel::GameEvent& events);

    // Lifts him: Hold, out of his place (his spot stays set, for a refused release),
    // free of any parent, on the effect layer, pinched, rod hidden, and where he was kept
    // for the way back.
    void PickUp(CharacterComponent& character);
    // One frame of easing toward the point under touchPos.
    void Follow(CharacterComponent& character, glm::vec3 touchPos, float fieldOfView,
                float deltaTime);
    // The world point under touchPos at the held fisherman's depth.
    static glm::vec3 FollowTarget(const Camera& camera, glm::vec3 touchPos, float fieldOfView);
    // The release over `over` (null: over nothing): taken by its drop rule or sent back.
    void Drop(CharacterComponent& character, Corvel::Entity* over, const RaycastHit& hit);
    // Another fisherman was picked up while this one was still held: he goes back.
    void Abandon(CharacterComponent& character);
    // The drag is cut short by the game: he walks home to the island.
    void SendHome(CharacterComponent& character);

private:
    CharacterRoutines& routines;
    CharacterPlacement& placement;
    GameStat* gameStat = nullptr;
    Corvel::GameEvent* gameEvent = nullptr;

    // Back among the others, where the release rays can hit him.
    static void LetGo(CharacterComponent& character);
};
