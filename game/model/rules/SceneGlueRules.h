// SceneGlueRules: the framework's scene glue placed in templates and scenes. A collision or
// trigger handler must name the entity it speaks for (its callback would get none), and an
// AdManager its analytics settings (without them it starts nothing). The settings' own
// fields are checked when they load.
#pragma once

#include <vector>

class ContentCheck;
class ContentLocator;
class SceneObject;

class SceneGlueRules {
public:
    explicit SceneGlueRules(ContentCheck& check) : check(check) {}

    void Check();

private:
    // The glue at and below `roots`, located by `locator`.
    void CheckGlue(const ContentLocator& locator, const std::vector<SceneObject*>& roots);

    ContentCheck& check;
};
