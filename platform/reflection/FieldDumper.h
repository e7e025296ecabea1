// FieldDumper: writes fields back out as content JSON, for debugging and for tests that
// compare what was loaded with what was meant. References come out in the forms the
// loader reads where they can: {"asset": path}, {"ref": path} inside the dumped tree,
// {"template": path} for a stored template, {"ref", "behaviour", "component"} for a
// component owned inside the dumped tree; anything else as {"object": scene path}.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/DataAsset.h"
#include "platform/math/Quaternion.h"
#include "platform/reflection/FieldKind.h"
#include "platform/reflection/RegisteredType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/LayerMask.h"

class SceneObject;
class Transform;

class FieldDumper {
public:
    using Json = nlohmann::ordered_json;

    // A whole object tree: name, active, layer, placement, behaviours and children.
    static Json DumpTree(const SceneObject& root);
    // {"type": ..., fields} of a registered data asset.
    static Json DumpAsset(const DataAsset& asset);
    // The fields of a registered object (a behaviour, a component, an asset).
    static Json DumpObject(const void* object, const RegisteredType& type,
                           const SceneObject* root = nullptr);
    // The fields of a plain record.
    template <class T>
    static Json DumpRecord(T& record, const SceneObject* root = nullptr) {
        FieldDumper d(root);
        record.Fields(d);
        return std::move(d.out);
    }

    explicit FieldDumper(const SceneObject* dumpRoot) : out(Json::object()), root(dumpRoot) {}

    template <class T>
    void operator()(const char* name, T& field) {
        out[name] = Value(field);
    }

    Json out;

private:
    friend struct FieldKind;

    static const RegisteredType* TypeOf(const std::type_info& type);
    static Json Number(float value);
    Json ObjectReference(const SceneObject* object) const;
    Json BehaviourReference(const Behaviour& behaviour) const;
    Json OwnedReference(const void* object, const std::type_info& type) const;
    static Json Mask(const LayerMask& mask);
    static std::string AssetPath(const DataAsset& asset) { return asset.path(); }

    template <class T>
    Json Value(T& field) const {
        return FieldKind::Visit(*this, field);
    }

    // One handler per kind of field.
    Json On(FieldKind::Bool, bool field) const { return field; }
    Json On(FieldKind::String, const std::string& field) const { return field; }
    template <class T>
    Json On(FieldKind::Enum, T field) const {
        return static_cast<std::underlying_type_t<T>>(field);
    }
    template <class T>
    Json On(FieldKind::Integer, T field) const {
        return field;
    }
    template <class T>
    Json On(FieldKind::Float, T field) const {
        if constexpr (std::is_same_v<T, float>)
            return Number(field);
        else
            return field;
    }
    template <class T>
    Json On(FieldKind::GlmVector, const T& field) const {
        Json a = Json::array();
        for (int i = 0; i < T::length(); ++i) a.push_back(Number(field[i]));
        return a;
    }
    Json On(FieldKind::Rotation, const glm::quat& field) const {
        glm::vec3 e = Quaternion::ToEuler(field);
        return Json::array({Number(e.x), Number(e.y), Number(e.z)});
    }
    Json On(FieldKind::Mask, const LayerMask& field) const { return Mask(field); }
    Json On(FieldKind::BoolList, const std::vector<bool>& field) const {
        Json a = Json::array();
        for (bool b : field) a.push_back(b);
        return a;
    }
    template <class E>
    Json On(FieldKind::List, std::vector<E>& field) const {
        Json a = Json::array();
        for (auto& element : field) a.push_back(Value(element));
        return a;
    }
    template <class T>
    Json On(FieldKind::Record, T& field) const {
        return DumpRecord(field, root);
    }
    template <class B>
    Json On(FieldKind::Owned, const std::unique_ptr<B>& field) const {
        if (!field) return nullptr;
        auto& owned = *field;
        const RegisteredType* type = TypeOf(typeid(owned));
        if (!type) return Json{{"type", nullptr}};
        Json j = Json{{"type", type->name}};
        j.update(DumpObject(dynamic_cast<const void*>(field.get()), *type, root));
        return j;
    }
    template <class Ref, class P>
    requires std::is_base_of_v<FieldKind::Reference, Ref> Json On(Ref kind, P* field)
    const {
        if (!field) return nullptr;
        return Reference(kind, *field);
    }

    Json Reference(FieldKind::ObjectRef, const SceneObject& object) const {
        return ObjectReference(&object);
    }
    Json Reference(FieldKind::TransformRef, const Transform& transform) const {
        return TransformReference(transform);
    }
    Json Reference(FieldKind::AssetRef, const DataAsset& asset) const {
        return Json{{"asset", AssetPath(asset)}};
    }
    Json Reference(FieldKind::BehaviourRef, const Behaviour& behaviour) const {
        return BehaviourReference(behaviour);
    }
    template <class C>
    Json Reference(FieldKind::ComponentRef, const C& target) const {
        return OwnedReference(dynamic_cast<const void*>(&target), typeid(target));
    }
    Json TransformReference(const Transform& transform) const;

    const SceneObject* root;
};
