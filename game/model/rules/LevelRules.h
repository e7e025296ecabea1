// LevelRules: the level templates, their stages and their fishing spots. A level opens on
// its initStage; a tutorial level ends at the lock of its initLockObject. Every stage and
// every fishing spot has an ID of its own (the record keys its tables by them, across the
// levels the game plays in turn too), every stage is listed so that it opens and is saved,
// and its neighbours are stages of the level. Every spot belongs to a stage and is listed so
// that the game announces it; its lock, its places and its net have rules of their own. A
// stage with rod spots asks for fish, each of a kind the GameStat has data for, and each of its
// viewpoints has a zoom range above 0 and not upside down.
//
// The levels the GameStat lists are checked first, with its fish kinds; level templates no
// scene lists still get the rules that need no GameStat.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/model/ContentLocator.h"
#include "game/model/FishType.h"
#include "game/model/rules/FishingRules.h"
#include "game/model/rules/MoneyLockRules.h"
#include "game/model/rules/NetRules.h"

class ContentCheck;
class Level;
class SceneObject;
class Stage;
namespace Corvel {
class EntityComponent;
}

class LevelRules {
public:
    explicit LevelRules(ContentCheck& check)
        : check(check), fishing(check), locks(check), nets(check) {}

    void Check();

    // One level template. With `fishKinds`, every fish kind its stages ask for must be in it;
    // `fishKindsFile` is where they are listed.
    void CheckLevel(const std::string& key, const std::set<FishType>* fishKinds,
                    const std::string& fishKindsFile);
    // The levels the game plays one after another share the record's tables, keyed by stage
    // and fishing spot ID: no ID may appear in two of them.
    void CheckIdsAcrossLevels(const std::vector<std::string>& keys);

private:
    // One level template being checked, with what its steps share.
    struct OpenLevel {
        SceneObject& top;
        const Level& level;
        ContentLocator at;
        std::vector<Stage*> stages;           // every stage below the level, listed or not
        std::vector<const Stage*> rodStages;  // the stages of its rod and big-rod spots

        std::string Name(const SceneObject* object) const;
        bool Lists(const Stage* stage) const;
    };

    void CheckPlayedLevels();
    void CheckUnlistedLevels();
    void CheckStart(const OpenLevel& open);
    void CheckStages(const OpenLevel& open);
    void CheckSpots(OpenLevel& open);
    void CheckSpotPlace(const OpenLevel& open, const Corvel::EntityComponent& entity,
                        std::map<int, const Corvel::EntityComponent*>& spotIds);
    void CheckViewpoints(const OpenLevel& open, const Stage& stage);
    void CheckStageFish(const OpenLevel& open, const std::set<FishType>* fishKinds,
                        const std::string& fishKindsFile);

    ContentCheck& check;
    FishingRules fishing;
    MoneyLockRules locks;
    NetRules nets;
};
