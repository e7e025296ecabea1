// AnimatorRules: the animators' clips. Every AnimatorController checks its own keys; the
// paths of its tracks are checked here from every animator of the templates and scenes that
// plays it. A path that names no object would leave that part of the clip still, so it is a
// problem of the controller's track, named once, with the first object it fails on.
#pragma once

#include <set>
#include <string>
#include <utility>

class AnimatorController;
class ContentCheck;
class SceneObject;

class AnimatorRules {
public:
    explicit AnimatorRules(ContentCheck& check) : check(check) {}

    void Check();

private:
    void CheckControllers();
    // The animators at and below `top`, which `where` names for the problem.
    void CheckTrackPaths(const SceneObject& top, const std::string& where);

    ContentCheck& check;
    // The tracks already reported: controller and JSON pointer of the track's path.
    std::set<std::pair<const AnimatorController*, std::string>> reported;
};
