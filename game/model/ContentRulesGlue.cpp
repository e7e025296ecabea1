// ContentRules over the framework's scene glue placed in templates and scenes: a collision
// or trigger handler must name the entity it speaks for (its callback would get none), and
// an AdManager its analytics settings (without them it starts nothing). The settings' own
// fields are checked when they load.
#include <vector>

#include "framework/EntityComponent.h"
#include "framework/services/AdManager.h"
#include "framework/services/AnalyticsSettings.h"
#include "framework/services/CollisionHandler.h"
#include "framework/services/TriggerHandler.h"
#include "game/model/ContentLocator.h"
#include "game/model/ContentRules.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

template <class T, class Check>
void ForEach(const std::vector<SceneObject*>& roots, Check&& check) {
    std::vector<T*> found;
    for (SceneObject* root : roots)
        if (root) root->GetComponentsInChildren<T>(found, true);
    for (T* t : found) check(*t);
}

}  // namespace

void ContentRules::CheckSceneGlue() {
    for (const std::string& key : AssetDatabase::AllKeys()) {
        const ContentSource* source = AssetDatabase::Source(key);
        if (!source) continue;
        ContentLocator locator;
        std::vector<SceneObject*> roots;
        // A scene is built again, never woken, as the other scene rules do.
        ContentReport scratch;
        Scene scene(key);
        scene.isTemplateStore = true;
        if (source->kind() == ContentSource::Kind::Template) {
            SceneObject* top = AssetDatabase::LoadTemplate(key);
            if (!top) continue;
            roots.push_back(top);
            locator.AddTemplate(*source, *top);
        } else if (source->kind() == ContentSource::Kind::Scene) {
            ContentLoader loader(*source, scratch);
            roots = loader.BuildSceneObjects(scene);
            loader.FillFields();
            locator.AddScene(*source, roots);
        } else {
            continue;
        }
        ForEach<Corvel::CollisionHandler>(roots, [&](const Corvel::CollisionHandler& handler) {
            if (!handler.entity)
                Problem(locator.Where(&handler, "/entity"),
                        "CollisionHandler has no entity: point it at the EntityComponent its "
                        "collisions belong to");
        });
        ForEach<Corvel::TriggerHandler>(roots, [&](const Corvel::TriggerHandler& handler) {
            if (!handler.entity)
                Problem(locator.Where(&handler, "/entity"),
                        "TriggerHandler has no entity: point it at the EntityComponent its "
                        "trigger belongs to");
        });
        ForEach<Corvel::AdManager>(roots, [&](const Corvel::AdManager& manager) {
            if (!manager.settings)
                Problem(locator.Where(&manager, "/settings"),
                        "AdManager has no settings: it would start no analytics; name an "
                        "AnalyticsSettings asset");
        });
    }
}
