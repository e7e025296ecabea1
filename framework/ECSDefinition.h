// ECSDefinition: the process-wide registry of component types (an id and a 64-bit bit
// each) and component group types (a slot each). It is filled once at start-up, before any
// entity or entity manager exists, from the registration list the layers' TypeRegistrar
// lines declared (TypeRegistrar::DeclareEntityTypes, then Init), or from type lists:
//
//   ECSDefinition::Init<ComponentList<BigRodFishingComponent, CharacterComponent, ...>,
//                       GroupList<BigRodFishingSpotGroup, CharacterGroup, ...>>();
//
// Ids and slots follow the order of the list. Typed lookups read a per-type static (constant
// time); the runtime forms use hash maps. Asking about a type that is not registered throws
// std::out_of_range naming it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/ComponentChunk.h"
#include "framework/ComponentGroup.h"
#include "framework/ComponentList.h"
#include "framework/ComponentTypeId.h"
#include "framework/GroupList.h"
#include "framework/GroupTypeSlot.h"
#include "framework/IComponent.h"

namespace Corvel {

class ECSDefinition {
public:
    static constexpr int MaxComponentTypes = 64;

    // Handed to the registration function; each call registers the next type.
    class Registrar {
    public:
        template <class T>
        void Component() {
            static_assert(std::is_base_of_v<IComponent, T> && !std::is_abstract_v<T>,
                          "only concrete component types are registered");
            AddComponentType(typeid(T), &ComponentTypeId<T>::id);
        }
        template <class T>
        void Group() {
            static_assert(std::is_base_of_v<ComponentGroup, T> && !std::is_abstract_v<T> &&
                              std::is_default_constructible_v<T>,
                          "only concrete, default-constructible group types are registered");
            AddGroupType(typeid(T), &GroupTypeSlot<T>::slot, &MakeChunk<T>);
        }

    private:
        template <class T>
        static std::unique_ptr<ComponentChunk> MakeChunk(int slot) {
            return std::make_unique<ComponentChunk>(std::make_unique<T>(), slot);
        }
    };

    using Registration = std::function<void(Registrar&)>;
    using ChunkFactory = std::unique_ptr<ComponentChunk> (*)(int slot);
    struct GroupType {
        std::type_index type;
        ChunkFactory makeChunk;
    };

    // The tables, written only by Init (and cleared when a registration fails).
    static inline int TypeNumbers = 0;
    static inline std::unordered_map<std::type_index, int> entityIdTable;
    static inline std::unordered_map<std::type_index, std::uint64_t> entityBitTable;
    static inline bool initialized = false;
    static inline std::unordered_map<std::type_index, int> groupIdSlotTable;
    static inline int groupNumbers = 0;
    // Grows whenever the tables are cleared, so what was cached from them can tell.
    static inline std::uint64_t generation = 0;

    // The list Init registers; kept for a later Init when the registry is already built.
    static void SetRegistration(Registration registration);
    // Builds the tables once; a second call changes nothing. A registration that fails
    // (a 65th component type, a type listed twice) leaves the registry empty and throws.
    static void Init();
    template <class Components, class Groups>
    static void Init() {
        if (initialized) return;
        SetRegistration([](Registrar& r) { RegisterLists(r, Components{}, Groups{}); });
        Init();
    }

    template <class T>
    static int GetComponentId() {
        const int id = ComponentTypeId<std::remove_cv_t<T>>::id;
        if (id < 0) ThrowUnregisteredComponent(typeid(T));
        return id;
    }
    static int GetComponentId(std::type_index type);
    template <class T>
    static std::uint64_t GetComponentBit() {
        return std::uint64_t{1} << GetComponentId<T>();
    }
    static std::uint64_t GetComponentBit(std::type_index type);
    template <class T>
    static int GetComponentGroupIDSlot() {
        const int slot = GroupTypeSlot<std::remove_cv_t<T>>::slot;
        if (slot < 0) ThrowUnregisteredGroup(typeid(T));
        return slot;
    }
    static int GetComponentGroupIDSlot(std::type_index type);

    // The registered group types in slot order, with the factories of their chunks.
    static const std::vector<GroupType>& GroupTypes() { return groupTypes; }

    [[noreturn]] static void ThrowUnregisteredComponent(std::type_index type);
    [[noreturn]] static void ThrowUnregisteredGroup(std::type_index type);

private:
    // Back to the state before the first Init, for tests and benchmarks that register
    // their own types (tests/framework/ECSDefinitionReset.h).
    friend struct ECSDefinitionReset;

    template <class... Cs, class... Gs>
    static void RegisterLists(Registrar& r, ComponentList<Cs...>, GroupList<Gs...>) {
        (r.template Component<Cs>(), ...);
        (r.template Group<Gs>(), ...);
    }
    static void AddComponentType(std::type_index type, int* idSlot);
    static void AddGroupType(std::type_index type, int* slot, ChunkFactory factory);
    static void ClearTables();

    static inline Registration registration;
    static inline std::vector<int*> typeStatics;  // per-type statics to reset
    static inline std::vector<GroupType> groupTypes;
};

}  // namespace Corvel
