// AnimatorRules: the controllers' keys and the paths of their tracks.
#include "game/model/rules/AnimatorRules.h"

#include <vector>

#include "game/model/rules/ContentCheck.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonPointer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Checks the animation controllers in two passes: first each controller's own keys, then the track
// paths, which can be judged only against the objects below an animator. The second pass loads
// every template and builds every scene file, and hands their top objects to the path check. One
// controller may be played in many places, so the set of reported tracks is shared across all of
// them and a bad path is reported once.
void AnimatorRules::Check() {
    CheckControllers();
    for (const std::string& key : AssetDatabase::AllKeys()) {
        const ContentSource* source = AssetDatabase::Source(key);
        if (!source) continue;
        if (source->kind() == ContentSource::Kind::Template) {
            if (SceneObject* top = AssetDatabase::LoadTemplate(key))
                CheckTrackPaths(*top, "template \"" + key + "\"");
        } else if (source->kind() == ContentSource::Kind::Scene) {
            // The scene is a local of this branch, so the objects built into it are checked before
            // the next key is taken; no pointer to them is kept.
            Scene scene(key);
            for (SceneObject* root : ContentCheck::BuildScene(scene, *source))
                if (root) CheckTrackPaths(*root, "scene \"" + key + "\"");
        }
    }
}

void AnimatorRules::CheckControllers() {
    for (const std::string& key : AssetDatabase::AllKeys()) {
        const ContentSource* source = AssetDatabase::Source(key);
        // The kind is tested before loading, so templates and scenes are never loaded as assets
        // here; the cast then picks the controllers out of the data assets.
        if (!source || source->kind() != ContentSource::Kind::DataAsset) continue;
        if (auto* controller = dynamic_cast<AnimatorController*>(AssetDatabase::LoadAsset(key)))
            controller->Check(check.report, AssetDatabase::Root().ShownFileOf(key));
    }
}

void AnimatorRules::CheckTrackPaths(const SceneObject& top, const std::string& where) {
    std::vector<Animator*> animators;
    top.GetComponentsInChildren<Animator>(animators, true);
    for (const Animator* animator : animators) {
        const AnimatorController* controller = animator->controller;
        if (!controller || !controller->HasTracks() || !animator->sceneObject()) continue;
        const SceneObject& object = *animator->sceneObject();
        for (std::size_t s = 0; s < controller->states.size(); ++s) {
            const auto& tracks = controller->states[s].tracks;
            for (std::size_t t = 0; t < tracks.size(); ++t) {
                // The path is looked up from the animator's own object, not from `top`, so the
                // same track can resolve under one animator and fail under another.
                if (object.transform().Find(tracks[t].path)) continue;
                const std::string pointer =
                    JsonPointer::Index(JsonPointer::Index("/states", s) + "/tracks", t) + "/path";
                // The key is the controller with the track's pointer, as "/states/1/tracks/0/path"
                // for the first track of the second state. A failed insert means that an earlier
                // animator already reported it.
                if (!reported.insert({controller, pointer}).second) continue;
                const std::string below = ContentCheck::PathBelow(top, object);
                check.Problem(controller->path(), pointer,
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
