// MaterialPropertyBlock: a flat list; blocks hold a handful of values, so a linear
// search beats any map.
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/Shader.h"

// Stores overrides as a list with at most one entry per id: Set overwrites a match, kind included,
// or appends. The name overloads turn the name into an id through Shader and join the same path.
void MaterialPropertyBlock::Set(int id, Kind kind, glm::vec4 value) {
    for (auto& p : properties)
        if (p.id == id) {
            p.kind = kind;
            p.value = value;
            return;
        }
    properties.push_back({id, kind, value});
}

// The pointer goes into the vector, so a later Set or Clear can invalidate it.
const MaterialPropertyBlock::Property* MaterialPropertyBlock::Find(int id) const {
    for (auto& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

// The kind is not checked: a vector read as a float gives its x.
float MaterialPropertyBlock::GetFloat(int id) const {
    auto* p = Find(id);
    return p ? p->value.x : 0.0f;
}

glm::vec4 MaterialPropertyBlock::GetVector(int id) const {
    auto* p = Find(id);
    return p ? p->value : glm::vec4(0.0f);
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, glm::vec4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, glm::vec4 value) {
    SetColor(Shader::PropertyToID(name), value);
}
