// TypeRegistrar: registers a layer's types, one line per type, and remembers the entity
// runtime's order of components and groups as the lines run:
//
//   types.Component<CharacterComponent>("CharacterComponent");  // name, factory, fields, id
//   types.Group<CharacterGroup>();                               // the next group slot
//   types.Behaviour<Level>("Level");                             // name, factory, fields
//   types.DataAsset<FishData>("FishData");
//
// Names, factories and fields go to the TypeRegistry at once, so content can name the
// type. Component ids and group slots follow the order of the lines; DeclareEntityTypes
// hands that order to ECSDefinition, whose Init then numbers them. Each layer has one
// function taking a registrar, which registers its own types and then calls the layer
// below, so a layer's components come before those of the layers it builds on.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/ComponentGroup.h"
#include "framework/ECSDefinition.h"
#include "framework/IComponent.h"
#include "platform/content/DataAsset.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Behaviour.h"

namespace Corvel {

class TypeRegistrar {
public:
    // A component: its content name and fields, and the next entity-runtime id.
    template <class T>
    void Component(std::string name) {
        static_assert(std::is_base_of_v<IComponent, T>, "components derive from IComponent");
        TypeRegistry::Register<T>(std::move(name));
        entityTypes.push_back([](ECSDefinition::Registrar& r) { r.Component<T>(); });
    }
    // A component group: the next group slot.
    template <class T>
    void Group() {
        static_assert(std::is_base_of_v<ComponentGroup, T>, "groups derive from ComponentGroup");
        entityTypes.push_back([](ECSDefinition::Registrar& r) { r.Group<T>(); });
    }
    // A scene behaviour: its content name and fields.
    template <class T>
    void Behaviour(std::string name) {
        static_assert(std::is_base_of_v<::Behaviour, T>, "behaviours derive from Behaviour");
        TypeRegistry::Register<T>(std::move(name));
    }
    // A data asset: its content name and fields.
    template <class T>
    void DataAsset(std::string name) {
        static_assert(std::is_base_of_v<::DataAsset, T>, "data assets derive from DataAsset");
        TypeRegistry::Register<T>(std::move(name));
    }

    // The components and groups registered so far, in their order, become the entity
    // runtime's registration list (ECSDefinition::Init builds the tables from it).
    void DeclareEntityTypes() const;

private:
    std::vector<void (*)(ECSDefinition::Registrar&)> entityTypes;
};

}  // namespace Corvel
