/*
 * Keeps the current scene in one static pointer and the outer one inside each target, so nested
 * targets must end in reverse order.
 */
#include "platform/scene/InstantiateTarget.h"

namespace {
Scene* current = nullptr;
}

InstantiateTarget::InstantiateTarget(Scene& scene) : previous(current) {
    current = &scene;
}

InstantiateTarget::~InstantiateTarget() {
    current = previous;
}

Scene* InstantiateTarget::Current() {
    return current;
}
