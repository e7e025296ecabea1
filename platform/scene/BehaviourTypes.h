// BehaviourTypes: "is this behaviour a T?" without a dynamic_cast walk on every call.
// Each behaviour gets a small id of its concrete type the first time it is asked about
// (one look-up by type_info address); each asked-for T gets an id of its own, kept in a
// static. The answer for a pair of them is worked out once with dynamic_cast and then read
// from a table, so GetComponent and the engine's per-frame visits cost a few loads.
//
// Like the scenes it serves, the table belongs to the main thread.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Behaviour.h"

class BehaviourTypes {
public:
    // dynamic_cast<T*>(behaviour), nullptr included.
    template <class T>
    static T* Cast(Behaviour* behaviour) {
        using U = std::remove_cv_t<T>;
        if (!behaviour) return nullptr;
        if (!Is(*behaviour, QueryId<U>(), &IsOf<U>)) return nullptr;
        if constexpr (std::is_base_of_v<Behaviour, U>)
            return static_cast<T*>(behaviour);
        else
            return dynamic_cast<T*>(behaviour);  // an interface beside Behaviour
    }
    template <class T>
    static const T* Cast(const Behaviour* behaviour) {
        return Cast<const T>(const_cast<Behaviour*>(behaviour));
    }

private:
    using Tester = bool (*)(Behaviour&);
    template <class U>
    static bool IsOf(Behaviour& behaviour) {
        if constexpr (std::is_same_v<U, Behaviour>)
            return true;
        else
            return dynamic_cast<U*>(&behaviour) != nullptr;
    }
    template <class U>
    static int QueryId() {
        static const int id = NextQueryId();
        return id;
    }
    static int NextQueryId();
    static int ConcreteId(const Behaviour& behaviour);
    static bool Is(const Behaviour& behaviour, int query, Tester test) {
        int concrete = behaviour.typeId >= 0 ? behaviour.typeId : ConcreteId(behaviour);
        std::uint8_t known = Known(concrete, query);
        return known ? known == kYes
                     : Learn(const_cast<Behaviour&>(behaviour), concrete, query, test);
    }
    static constexpr std::uint8_t kYes = 1;
    static constexpr std::uint8_t kNo = 2;
    static std::uint8_t Known(int concrete, int query);
    static bool Learn(Behaviour& behaviour, int concrete, int query, Tester test);
};
