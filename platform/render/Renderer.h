// Renderer: the base of everything that draws a scene object. It keeps the material
// property block that systems write per renderer (highlights, animation times); the
// desktop renderer reads it when drawing.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Behaviour.h"

class Renderer : public Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    // Copies the block in; an empty block clears the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties = block; }
    // Copies the overrides into `out` (empty when none were set).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = properties; }
    bool HasPropertyBlock() const { return !properties.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return properties; }

    // World axis-aligned bounds of what is drawn.
    virtual Bounds WorldBounds() const = 0;

private:
    MaterialPropertyBlock properties;
};
