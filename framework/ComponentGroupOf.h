// ComponentGroupOf<T, T1, ..., Tn>: the generic group, n from 1 to 8. T is the group type
// itself (the class deriving from it), T1 ... Tn the component types it holds, as the
// fields data1 ... dataN. Membership is decided by T1 alone; a later data field is null
// when the entity lacks that component, and users of the group check it before use.
//
//   class RodFishingSpotGroup
//       : public Corvel::ComponentGroupOf<RodFishingSpotGroup, FishingSpotComponent,
//                                         RodFishingComponent> {};
#pragma once

#include "framework/ComponentGroupModel.h"
#include "framework/Entity.h"

namespace Corvel {

template <class T, class... Ts>
class ComponentGroupOf;

template <class T, class T1>
class ComponentGroupOf<T, T1> : public ComponentGroupModel<T, T1> {
public:
    T1* data1 = nullptr;

    void Init(Entity* entity) override { data1 = entity->GetComponent<T1>(); }
};

template <class T, class T1, class T2>
class ComponentGroupOf<T, T1, T2> : public ComponentGroupModel<T, T1> {
public:
    T1* data1 = nullptr;
    T2* data2 = nullptr;

    void Init(Entity* entity) override {
        data1 = entity->GetComponent<T1>();
        data2 = entity->GetComponent<T2>();
    }
};

template <class T, class T1, class T2, class T3>
class ComponentGroupOf<T, T1, T2, T3> : public ComponentGroupModel<T, T1> {
public:
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;

    void Init(Entity* entity) override {
        data1 = entity->GetComponent<T1>();
        data2 = entity->GetComponent<T2>();
        data3 = entity->GetComponent<T3>();
    }
};

template <class T, class T1, class T2, class T3, class T4>
class ComponentGroupOf<T, T1, T2, T3, T4> : public ComponentGroupModel<T, T1> {
public:
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;

    void Init(Entity* entity) override {
        data1 = entity->GetComponent<T1>();
        data2 = entity->GetComponent<T2>();
        data3 = entity->GetComponent<T3>();
        data4 = entity->GetComponent<T4>();
    }
};

template <class T, class T1, class T2, class T3, class T4, class T5>
class ComponentGroupOf<T, T1, T2, T3, T4, T5> : public ComponentGroupModel<T, T1> {
public:
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;
    T5* data5 = nullptr;

    void Init(Entity* entity) override {
        data1 = entity->GetComponent<T1>();
        data2 = entity->GetComponent<T2>();
        data3 = entity->GetComponent<T3>();
        data4 = entity->GetComponent<T4>();
        data5 = entity->GetComponent<T5>();
    }
};

template <class T, class T1, class T2, class T3, class T4, class T5, class T6>
class ComponentGroupOf<T, T1, T2, T3, T4, T5, T6> : public ComponentGroupModel<T, T1> {
public:
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;
    T5* data5 = nullptr;
    T6* data6 = nullptr;

    void Init(Entity* entity) override {
        data1 = entity->GetComponent<T1>();
        data2 = entity->GetComponent<T2>();
        data3 = entity->GetComponent<T3>();
        data4 = entity->GetComponent<T4>();
        data5 = entity->GetComponent<T5>();
        data6 = entity->GetComponent<T6>();
    }
};

template <class T, class T1, class T2, class T3, class T4, class T5, class T6, class T7>
class ComponentGroupOf<T, T1, T2, T3, T4, T5, T6, T7> : public ComponentGroupModel<T, T1> {
public:
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;
    T5* data5 = nullptr;
    T6* data6 = nullptr;
    T7* data7 = nullptr;

    void Init(Entity* entity) override {
        data1 = entity->GetComponent<T1>();
        data2 = entity->GetComponent<T2>();
        data3 = entity->GetComponent<T3>();
        data4 = entity->GetComponent<T4>();
        data5 = entity->GetComponent<T5>();
        data6 = entity->GetComponent<T6>();
        data7 = entity->GetComponent<T7>();
    }
};

template <class T, class T1, class T2, class T3, class T4, class T5, class T6, class T7, class T8>
class ComponentGroupOf<T, T1, T2, T3, T4, T5, T6, T7, T8> : public ComponentGroupModel<T, T1> {
public:
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;
    T5* data5 = nullptr;
    T6* data6 = nullptr;
    T7* data7 = nullptr;
    T8* data8 = nullptr;

    void Init(Entity* entity) override {
        data1 = entity->GetComponent<T1>();
        data2 = entity->GetComponent<T2>();
        data3 = entity->GetComponent<T3>();
        data4 = entity->GetComponent<T4>();
        data5 = entity->GetComponent<T5>();
        data6 = entity->GetComponent<T6>();
        data7 = entity->GetComponent<T7>();
        data8 = entity->GetComponent<T8>();
    }
};

}  // namespace Corvel
