// MaterialPropertyBlock: per-renderer overrides of shader properties (floats, vectors,
// colours) by Shader::PropertyToID id. Systems keep one block and reuse it: read a
// renderer's block into it, change a value, write it back. Copying into a block that
// already has room allocates nothing.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class MaterialPropertyBlock {
public:
    enum class Kind { Float, Vector, Color };
    struct Property {
        int id;
        Kind kind;
        glm::vec4 value;  // a float sits in x
    };

    void SetFloat(int id, float value) { Set(id, Kind::Float, {value, 0.0f, 0.0f, 0.0f}); }
    void SetVector(int id, glm::vec4 value) { Set(id, Kind::Vector, value); }
    void SetColor(int id, glm::vec4 value) { Set(id, Kind::Color, value); }
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, glm::vec4 value);
    void SetColor(std::string_view name, glm::vec4 value);

    // Unset properties read as zero.
    float GetFloat(int id) const;
    glm::vec4 GetVector(int id) const;
    glm::vec4 GetColor(int id) const { return GetVector(id); }
    bool HasProperty(int id) const { return Find(id) != nullptr; }

    bool IsEmpty() const { return properties.empty(); }
    void Clear() { properties.clear(); }
    const std::vector<Property>& Properties() const { return properties; }

private:
    void Set(int id, Kind kind, glm::vec4 value);
    const Property* Find(int id) const;
    std::vector<Property> properties;
};
