// Level: the behaviour on a level template's root. It lists the level's entities (each
// announced at set-up, in order) and its stages in the order they open; `stageLevel` is
// the index of the last opened stage, rebuilt at start from the stages' targets.
#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"

class SceneObject;
class Stage;

namespace Corvel {
class EntityComponent;
}

class Level : public Behaviour {
public:
    std::vector<Corvel::EntityComponent*> levelEntities;
    Stage* initStage = nullptr;
    SceneObject* initLockObject = nullptr;
    std::vector<Stage*> stages;
    bool isTutorial = false;
    int stageLevel = 0;

    template <class V>
    void Fields(V& v) {
        v("levelEntities", levelEntities);
        v("initStage", initStage);
        v("initLockObject", initLockObject);
        v("stages", stages);
        v("isTutorial", isTutorial);
        v("stageLevel", stageLevel);
    }
};
