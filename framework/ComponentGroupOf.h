// ComponentGroupOf<T, T1, ..., Tn>: the generic group, n from 1 to 8. T is the group type
// itself (the class deriving from it), T1 ... Tn the component types it holds, as the
// fields data1 ... dataN. Membership is decided by T1 alone; a later data field is null
// when the entity lacks that component, and users of the group check it before use.
//
//   class RodFishingSpotGroup
//       : public Corvel::ComponentGroupOf<RodFishingSpotGroup, FishingSpotComponent,
//                                         RodFishingComponent> {};
//
// The fields come from a chain of small records, each adding the next dataN to the one
// before it, so the eight forms share one Init.
#pragma once

#include "framework/ComponentGroupModel.h"
#include "framework/Entity.h"

namespace Corvel {

namespace group_detail {

template <class... Ts>
struct GroupData;

template <class T1>
struct GroupData<T1> {
    T1* data1 = nullptr;
    void Fill(Entity* entity) { data1 = entity->GetComponent<T1>(); }
};

template <class T1, class T2>
struct GroupData<T1, T2> : GroupData<T1> {
    T2* data2 = nullptr;
    void Fill(Entity* entity) {
        GroupData<T1>::Fill(entity);
        data2 = entity->GetComponent<T2>();
    }
};

template <class T1, class T2, class T3>
struct GroupData<T1, T2, T3> : GroupData<T1, T2> {
    T3* data3 = nullptr;
    void Fill(Entity* entity) {
        GroupData<T1, T2>::Fill(entity);
        data3 = entity->GetComponent<T3>();
    }
};

template <class T1, class T2, class T3, class T4>
struct GroupData<T1, T2, T3, T4> : GroupData<T1, T2, T3> {
    T4* data4 = nullptr;
    void Fill(Entity* entity) {
        GroupData<T1, T2, T3>::Fill(entity);
        data4 = entity->GetComponent<T4>();
    }
};

template <class T1, class T2, class T3, class T4, class T5>
struct GroupData<T1, T2, T3, T4, T5> : GroupData<T1, T2, T3, T4> {
    T5* data5 = nullptr;
    void Fill(Entity* entity) {
        GroupData<T1, T2, T3, T4>::Fill(entity);
        data5 = entity->GetComponent<T5>();
    }
};

template <class T1, class T2, class T3, class T4, class T5, class T6>
struct GroupData<T1, T2, T3, T4, T5, T6> : GroupData<T1, T2, T3, T4, T5> {
    T6* data6 = nullptr;
    void Fill(Entity* entity) {
        GroupData<T1, T2, T3, T4, T5>::Fill(entity);
        data6 = entity->GetComponent<T6>();
    }
};

template <class T1, class T2, class T3, class T4, class T5, class T6, class T7>
struct GroupData<T1, T2, T3, T4, T5, T6, T7> : GroupData<T1, T2, T3, T4, T5, T6> {
    T7* data7 = nullptr;
    void Fill(Entity* entity) {
        GroupData<T1, T2, T3, T4, T5, T6>::Fill(entity);
        data7 = entity->GetComponent<T7>();
    }
};

template <class T1, class T2, class T3, class T4, class T5, class T6, class T7, class T8>
struct GroupData<T1, T2, T3, T4, T5, T6, T7, T8> : GroupData<T1, T2, T3, T4, T5, T6, T7> {
    T8* data8 = nullptr;
    void Fill(Entity* entity) {
        GroupData<T1, T2, T3, T4, T5, T6, T7>::Fill(entity);
        data8 = entity->GetComponent<T8>();
    }
};

}  // namespace group_detail

template <class T, class T1, class... Ts>
requires(sizeof...(Ts) < 8) class ComponentGroupOf : public ComponentGroupModel<T, T1>,
                                                     public group_detail::GroupData<T1, Ts...> {
public:
    void Init(Entity* entity) override { group_detail::GroupData<T1, Ts...>::Fill(entity); }
};

}  // namespace Corvel
