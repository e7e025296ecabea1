// ContentRules over the animators' clips: the keys of every controller, and the paths of
// their tracks from every animator of the templates and scenes that plays them. A path
// that names no object would leave that part of the clip still, so it is a problem of the
// controller's track, named with the first object it fails on.
#include <map>
#include <utility>
#include <vector>

#include "game/model/ContentRules.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/JsonPointer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void ContentRules::CheckAnimators() {
    for (const std::string& key : AssetDatabase::AllKeys()) {
        const ContentSource* source = AssetDatabase::Source(key);
        if (!source || source->kind() != ContentSource::Kind::DataAsset) continue;
        if (auto* controller = dynamic_cast<AnimatorController*>(AssetDatabase::LoadAsset(key)))
            controller->Check(report, AssetDatabase::Root().ShownFileOf(key));
    }

    std::set<std::pair<const AnimatorController*, std::string>> reported;
    for (const std::string& key : AssetDatabase::AllKeys()) {
        const ContentSource* source = AssetDatabase::Source(key);
        if (!source) continue;
        if (source->kind() == ContentSource::Kind::Template) {
            if (SceneObject* top = AssetDatabase::LoadTemplate(key))
                CheckTrackPaths(*top, "template \"" + key + "\"", reported);
        } else if (source->kind() == ContentSource::Kind::Scene) {
            // Built again, never woken, as the scene's GameStat is read.
            ContentReport scratch;
            Scene scene(key);
            scene.isTemplateStore = true;
            ContentLoader loader(*source, scratch);
            std::vector<SceneObject*> roots = loader.BuildSceneObjects(scene);
            loader.FillFields();
            for (SceneObject* root : roots)
                if (root) CheckTrackPaths(*root, "scene \"" + key + "\"", reported);
        }
    }
}

void ContentRules::CheckTrackPaths(
    const SceneObject& top, const std::string& where,
    std::set<std::pair<const AnimatorController*, std::string>>& reported) {
    std::vector<Animator*> animators;
    top.GetComponentsInChildren<Animator>(animators, true);
    for (const Animator* animator : animators) {
        const AnimatorController* controller = animator->controller;
        if (!controller || !controller->HasTracks() || !animator->sceneObject()) continue;
        const SceneObject& object = *animator->sceneObject();
        for (std::size_t s = 0; s < controller->states.size(); ++s) {
            const auto& tracks = controller->states[s].tracks;
            for (std::size_t t = 0; t < tracks.size(); ++t) {
                if (object.transform().Find(tracks[t].path)) continue;
                const std::string pointer =
                    JsonPointer::Index(JsonPointer::Index("/states", s) + "/tracks", t) + "/path";
                if (!reported.insert({controller, pointer}).second) continue;
                const std::string below = PathBelow(top, object);
                Problem(controller->path(), pointer,
                        "track \"" + tracks[t].path + "\" of state \"" +
                            controller->states[s].name +
                            "\" names no object below the animator of " + where +
                            (below.empty() ? std::string() : " at \"" + below + "\"") +
                            ": tracks name objects below the animator's by path, as "
                            "\"Child/Grandchild\"");
            }
        }
    }
}
