// IDrawGizmos: for components that draw editor aids around their scene object. Kept for
// authoring tools; the game draws no gizmos and nothing calls it.
#pragma once

class SceneObject;

namespace Corvel {

class IDrawGizmos {
public:
    virtual ~IDrawGizmos() = default;
    virtual bool IsDrawGizmos() const = 0;
    virtual void OnDrawGizmos(SceneObject* sceneObject) = 0;
};

}  // namespace Corvel
