// SceneGlueRules: handlers with an entity, an AdManager with its settings.
#include "game/model/rules/SceneGlueRules.h"

#include "framework/EntityComponent.h"
#include "framework/services/AdManager.h"
#include "framework/services/AnalyticsSettings.h"
#include "framework/services/CollisionHandler.h"
#include "framework/services/TriggerHandler.h"
#include "game/model/ContentLocator.h"
#include "game/model/rules/ContentCheck.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

// Looks through the asset keys for templates and scenes and reports framework components whose
// required pointer is null. Check turns either kind of source into a list of root objects and a
// locator that knows them, and CheckGlue then treats both alike. ForEach gathers the components of
// one type below those roots and passes each to the given function, skipping null roots.
template <class T, class Check>
void ForEach(const std::vector<SceneObject*>& roots, Check&& check) {
    // One vector serves all the roots, so GetComponentsInChildren has to add to it and not replace
    // what earlier roots gave.
    std::vector<T*> found;
    for (SceneObject* root : roots)
        if (root) root->GetComponentsInChildren<T>(found, true);
    for (T* t : found) check(*t);
}

}  // namespace

void SceneGlueRules::Check() {
    for (const std::string& key : AssetDatabase::AllKeys()) {
        const ContentSource* source = AssetDatabase::Source(key);
        if (!source) continue;
        // A new locator for each key keeps the places of one asset out of the problems of the
        // next.
        ContentLocator locator;
        if (source->kind() == ContentSource::Kind::Template) {
            SceneObject* top = AssetDatabase::LoadTemplate(key);
            if (!top) continue;
            locator.AddTemplate(*source, *top);
            CheckGlue(locator, {top});
        } else if (source->kind() == ContentSource::Kind::Scene) {
            // The scene is declared ahead of the roots built from it and lasts to the end of this
            // branch, so it still exists while CheckGlue reads them.
            Scene scene(key);
            const std::vector<SceneObject*> roots = ContentCheck::BuildScene(scene, *source);
            locator.AddScene(*source, roots);
            CheckGlue(locator, roots);
        }
    }
}

void SceneGlueRules::CheckGlue(const ContentLocator& locator,
                               const std::vector<SceneObject*>& roots) {
    // The three searches are independent, so an object with several of these components can be
    // reported for each of them.
    ForEach<Corvel::CollisionHandler>(roots, [&](const Corvel::CollisionHandler& handler) {
        if (!handler.entity)
            check.Problem(locator.Where(&handler, "/entity"),
                          "CollisionHandler has no entity: point it at the EntityComponent its "
                          "collisions belong to");
    });
    ForEach<Corvel::TriggerHandler>(roots, [&](const Corvel::TriggerHandler& handler) {
        if (!handler.entity)
            check.Problem(locator.Where(&handler, "/entity"),
                          "TriggerHandler has no entity: point it at the EntityComponent its "
                          "trigger belongs to");
    });
    ForEach<Corvel::AdManager>(roots, [&](const Corvel::AdManager& manager) {
        if (!manager.settings)
            check.Problem(locator.Where(&manager, "/settings"),
                          "AdManager has no settings: it would start no analytics; name an "
                          "AnalyticsSettings asset");
    });
}
