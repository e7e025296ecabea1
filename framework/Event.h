// Event: a multicast callback with a fixed payload, the building block of the event hub.
//
//   event.Subscribe(this, &CharacterSystem::OnSpawnedEntity);
//   event.Subscribe<&CharacterSystem::OnSpawnedEntity>(this);  // the same, bound at compile
//                                                              // time: one call cheaper
//   event.Subscribe(this, [this](Entity* e) { ... });     // a callable with an owner key
//   event.Raise(entity);
//
// A subscriber is a handler bound to an object: an object plus a member function, or a
// callable plus the owner key it was subscribed with. Subscribers run in subscription
// order. A raise calls the subscribers as they were when it began: subscribing or
// unsubscribing from inside a handler takes effect from the next raise. Raises nest.
//
// The subscriber list is a reference-counted block that is copied only when it is changed
// while a raise holds it, so raising never allocates and costs one indirect call per
// subscriber. Main thread only: nothing here is atomic.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvel {

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Release(current); }

    // Member-function handlers; identity is the object together with the member function.
    template <class T, class C, class R, class... Ps>
    void Subscribe(T* object, R (C::*method)(Ps...)) {
        AddMember<T>(object, method);
    }
    template <class T, class C, class R, class... Ps>
    void Subscribe(T* object, R (C::*method)(Ps...) const) {
        AddMember<T>(object, method);
    }
    // The handler named at compile time: the call goes straight to it. The same identity
    // as the run-time form, so either form unsubscribes the other.
    template <auto Method, class T>
    void Subscribe(T* object) {
        AddMember<T>(object, Method, &CallBound<T, Method>);
    }
    template <auto Method, class T>
    void Unsubscribe(T* object) {
        RemoveMember(object, Method);
    }

    // Removes the most recent subscription of that handler on that object, if any.
    template <class T, class C, class R, class... Ps>
    void Unsubscribe(T* object, R (C::*method)(Ps...)) {
        RemoveMember(object, method);
    }
    template <class T, class C, class R, class... Ps>
    void Unsubscribe(T* object, R (C::*method)(Ps...) const) {
        RemoveMember(object, method);
    }

    // A callable (lambda, function pointer, functor) under an explicit owner key.
    template <class F>
    requires std::is_invocable_v < std::decay_t<F>
    &, Args... > void Subscribe(const void* owner, F&& callable) {
        AddCallable(owner, std::forward<F>(callable));
    }
    // Removes the most recent callable subscribed under that owner key, if any.
    void Unsubscribe(const void* owner) {
        RemoveAt(FindLast([owner](const Slot& s) { return !s.member && s.object == owner; }));
    }
    // Removes every subscription bound to that object or owner key.
    void UnsubscribeAll(const void* owner) {
        for (int i = FindLast([owner](const Slot& s) { return s.object == owner; }); i >= 0;
             i = FindLast([owner](const Slot& s) { return s.object == owner; }))
            RemoveAt(i);
    }
    void Clear() {
        Release(current);
        current = nullptr;
    }

    int Count() const { return current ? static_cast<int>(current->slots.size()) : 0; }
    bool IsEmpty() const { return Count() == 0; }

    // Calls every subscriber, in order, with the payload. Allocates nothing.
    void Raise(Args... args) {
        Block* block = current;
        if (!block) return;
        Hold hold(block);
        const Slot* slot = block->slots.data();
        const Slot* end = slot + block->slots.size();
        for (; slot != end; ++slot) slot->call(*slot, args...);
    }

private:
    static constexpr std::size_t InlineSize = 2 * sizeof(void*);

    // A callable too big or too fussy to live inside a slot lives here, shared by every
    // subscriber block that lists it.
    struct Box {
        int refs = 1;
        void (*destroy)(Box*) = nullptr;
    };
    template <class F>
    struct BoxOf : Box {
        explicit BoxOf(F&& f) : fn(std::move(f)) {}
        explicit BoxOf(const F& f) : fn(f) {}
        F fn;
    };

    struct Slot {
        using Thunk = void (*)(const Slot&, Args...);
        Thunk call = nullptr;
        void* object = nullptr;  // the bound object, or the owner key of a callable
        Box* box = nullptr;
        bool member = false;
        alignas(void*) unsigned char storage[InlineSize] = {};
    };

    struct Block {
        int refs = 1;  // the event's own reference plus one per raise in progress
        std::vector<Slot> slots;
    };

    struct Hold {
        explicit Hold(Block* b) : block(b) { ++block->refs; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { Release(block); }
        Block* block;
    };

    template <class F>
    static constexpr bool FitsInline =
        sizeof(F) <= InlineSize && alignof(F) <= alignof(void*) &&
        std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<F>;

    static void DropBox(Box* box) {
        if (box && --box->refs == 0) box->destroy(box);
    }
    static void Release(Block* block) {
        if (!block || --block->refs > 0) return;
        for (const Slot& s : block->slots) DropBox(s.box);
        delete block;
    }

    // The block to change: the current one when no raise holds it, else a private copy.
    Block& Writable() {
        if (!current) {
            current = new Block;
        } else if (current->refs > 1) {
            auto* copy = new Block;
            copy->slots = current->slots;
            for (const Slot& s : copy->slots)
                if (s.box) ++s.box->refs;
            --current->refs;  // a raise still holds it and frees it when done
            current = copy;
        }
        return *current;
    }

    template <class P>
    int FindLast(P&& matches) const {
        if (!current) return -1;
        for (int i = static_cast<int>(current->slots.size()) - 1; i >= 0; --i)
            if (matches(current->slots[static_cast<std::size_t>(i)])) return i;
        return -1;
    }

    void RemoveAt(int index) {
        if (index < 0) return;
        Block& block = Writable();
        auto it = block.slots.begin() + index;
        DropBox(it->box);
        block.slots.erase(it);
    }

    template <class T, class M>
    static void CallMember(const Slot& s, Args... args) {
        M method;
        std::memcpy(&method, s.storage, sizeof(M));
        (static_cast<T*>(s.object)->*method)(args...);
    }
    template <class T, auto Method>
    static void CallBound(const Slot& s, Args... args) {
        (static_cast<T*>(s.object)->*Method)(args...);
    }
    template <class F>
    static void CallInline(const Slot& s, Args... args) {
        (*std::launder(reinterpret_cast<F*>(const_cast<unsigned char*>(s.storage))))(args...);
    }
    template <class F>
    static void CallBoxed(const Slot& s, Args... args) {
        static_cast<BoxOf<F>*>(s.box)->fn(args...);
    }

    template <class T, class M>
    void AddMember(T* object, M method, typename Slot::Thunk call = &CallMember<T, M>) {
        static_assert(std::is_member_function_pointer_v<M>, "a handler is a member function");
        static_assert(std::is_invocable_v<M, T*, Args...>,
                      "the handler cannot be called with this event's payload");
        static_assert(sizeof(M) <= InlineSize, "member function pointer too large");
        Slot slot;
        slot.call = call;
        slot.object = const_cast<void*>(static_cast<const void*>(object));
        slot.member = true;
        std::memcpy(slot.storage, &method, sizeof(M));
        Writable().slots.push_back(slot);
    }

    template <class T, class M>
    void RemoveMember(T* object, M method) {
        unsigned char key[InlineSize] = {};
        std::memcpy(key, &method, sizeof(M));
        const void* target = static_cast<const void*>(object);
        RemoveAt(FindLast([&](const Slot& s) {
            return s.member && s.object == target && std::memcmp(s.storage, key, InlineSize) == 0;
        }));
    }

    template <class F>
    void AddCallable(const void* owner, F&& callable) {
        using Fn = std::decay_t<F>;
        Slot slot;
        slot.object = const_cast<void*>(owner);
        if constexpr (FitsInline<Fn>) {
            ::new (static_cast<void*>(slot.storage)) Fn(std::forward<F>(callable));
            slot.call = &CallInline<Fn>;
        } else {
            auto* box = new BoxOf<Fn>(std::forward<F>(callable));
            box->destroy = [](Box* b) { delete static_cast<BoxOf<Fn>*>(b); };
            slot.box = box;
            slot.call = &CallBoxed<Fn>;
        }
        try {
            Writable().slots.push_back(slot);
        } catch (...) {
            DropBox(slot.box);
            throw;
        }
    }

    Block* current = nullptr;
};

}  // namespace Corvel
