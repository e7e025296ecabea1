// Behaviour: the small part of the lifecycle that a behaviour asks for itself; the
// rest is driven by its scene object and its scene.
#include "platform/scene/Behaviour.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

Transform* Behaviour::transform() const {
    return owner ? &owner->transform() : nullptr;
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && owner && !owner->scene()->isTemplateStore && owner->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    enabled = value;
    if (owner) owner->Refresh(*this);
}

void Behaviour::StartRoutine(Routine routine) {
    if (owner) owner->scene()->StartRoutine(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    if (owner) owner->scene()->StopRoutines(*this);
}
