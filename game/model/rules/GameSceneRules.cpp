// GameSceneRules: the game scene, its GameStat and the GameStat's money.
#include "game/model/rules/GameSceneRules.h"

#include <memory>
#include <set>
#include <string>

#include "game/model/rules/ContentCheck.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentRoot.h"
#include "platform/reflection/FieldDumper.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

// Finds the game scene, builds a copy of it and looks there for the behaviour that holds the
// GameStat, then checks two of its money values. What it finds stays in the shared check for the
// rules that follow. On any early return the holder stays null, which those rules take as the sign
// to skip their work.
void GameSceneRules::Check() {
    const std::string key(ContentCheck::gameScene);
    ContentRoot::Status status;
    const ContentSource* source = AssetDatabase::Source(key, &status);
    if (status == ContentRoot::Status::Missing) {
        check.Problem(key, "", "the game scene is missing: the game starts by building it");
        return;
    }
    // Any other failure to get the source ends the check silently; only a missing file is reported
    // here.
    if (!source) return;
    if (source->kind() != ContentSource::Kind::Scene) {
        check.Problem(key, "", "the game scene is not a scene file ({\"objects\": [...]})");
        return;
    }

    ContentCheck::SceneStat& stat = check.gameStat;
    // The scene is stored in the shared check, not in a local, because the holder and the locator
    // refer to behaviours inside it and are used after this method returns.
    stat.scene = std::make_unique<Scene>(key);
    stat.locator.AddScene(*source, ContentCheck::BuildScene(*stat.scene, *source));
    FindGameStat(*stat.scene);
    if (!stat.holder) {
        check.Problem(key, "", "no behaviour of the game scene holds the GameStat (\"gameStat\")");
        return;
    }
    stat.file = AssetDatabase::Root().ShownFileOf(key);
    // Fields that are absent or not numbers are passed over, so CheckMoney sees only real numbers.
    for (const char* field : {"currentMoney", "incomeUpInterval"})
        if (auto it = stat.fields.find(field); it != stat.fields.end() && it->is_number())
            check.CheckMoney(stat.Where(std::string("/gameStat/") + field),
                             std::string("GameStat.") + field, it->get<double>());
}

void GameSceneRules::FindGameStat(const Scene& scene) {
    // Whether a type has the field is known from its first object: the others of that
    // type are not dumped again.
    std::set<const RegisteredType*> without;
    for (const auto& object : scene.Objects()) {
        for (const auto& behaviour : object->Behaviours()) {
            const RegisteredType* type = TypeRegistry::Of(*behaviour);
            if (!type || without.count(type)) continue;
            // The cast to `const void*` gives the address of the complete object, whichever base
            // the pointer has. The dumper reads fields through an untyped address and the type's
            // description, so the two must match.
            ContentCheck::Json fields =
                FieldDumper::DumpObject(dynamic_cast<const void*>(behaviour.get()), *type);
            auto it = fields.find("gameStat");
            if (it == fields.end()) {
                without.insert(type);
            } else if (it->is_object()) {
                // The first behaviour whose "gameStat" is an object wins and ends the search. One
                // whose field is there but null is passed over without marking its type, since
                // another object of that type may have it filled.
                check.gameStat.holder = behaviour.get();
                check.gameStat.fields = std::move(*it);
                return;
            }
        }
    }
}
