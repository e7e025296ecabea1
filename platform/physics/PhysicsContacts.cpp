// PhysicsContacts: what the pass keeps lives in the scene's facility state and is found
// again only when colliders, bodies, receivers or parents change. A step then costs one
// bounds per collider, a sort of them along x and a box test for each pair whose bounds
// overlap along x and that has a receiver, and allocates nothing once its buffers have
// grown: the pairs of this step and the last are two sorted lists swapped each step, and
// the contacts that began are collected before any receiver runs, since a receiver may
// change the scene the lists were taken from.
#include "platform/physics/PhysicsContacts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

struct Entry {
    Collider* collider;
    Rigidbody* body;
    std::uint32_t firstReceiver;  // into ContactState::receivers
    std::uint32_t receiverCount;
};

struct Pair {
    std::uint32_t a, b;  // entries of this step, a < b
    Collider* first;     // the pair's identity from step to step, lower address first
    Collider* second;
    bool operator<(const Pair& o) const {
        return first != o.first ? first < o.first : second < o.second;
    }
    bool SameAs(const Pair& o) const { return first == o.first && second == o.second; }
};

struct Began {
    Collider* a;
    Collider* b;
    Rigidbody* bodyA;
    Rigidbody* bodyB;
    std::uint32_t receiversA, countA, receiversB, countB;
    glm::vec3 point;
    bool trigger;
};

struct ContactState {
    std::uint64_t colliders = ~std::uint64_t{0};
    std::uint64_t bodies = ~std::uint64_t{0};
    std::uint64_t receiverVersion = ~std::uint64_t{0};
    std::uint64_t hierarchy = ~std::uint64_t{0};
    std::vector<Entry> entries;
    std::vector<ContactReceiver*> receivers;
    std::vector<Bounds> bounds;
    std::vector<bool> live;
    std::vector<std::uint32_t> order;  // live entries by the left face of their bounds
    std::vector<Pair> previous, current;
    std::vector<Began> began;
    bool telling = false;  // a receiver that steps the physics again is not told twice
};

void AddReceiversOf(const SceneObject& object, std::vector<ContactReceiver*>& out) {
    for (auto& b : object.Behaviours())
        if (auto* r = BehaviourTypes::Cast<ContactReceiver>(b.get())) out.push_back(r);
}

void Rebuild(const Scene& scene, ContactState& state) {
    (void)scene.Tracked<Rigidbody>(Scene::Tracking::AllObjects);  // counts changes once built
    state.entries.clear();
    state.receivers.clear();
    for (Behaviour* b : scene.Tracked<Collider>(Scene::Tracking::ActiveObjects)) {
        auto* c = static_cast<Collider*>(b);
        Entry e{c, c->AttachedRigidbody(), static_cast<std::uint32_t>(state.receivers.size()), 0};
        AddReceiversOf(*c->sceneObject(), state.receivers);
        if (e.body && e.body->sceneObject() != c->sceneObject())
            AddReceiversOf(*e.body->sceneObject(), state.receivers);
        e.receiverCount = static_cast<std::uint32_t>(state.receivers.size()) - e.firstReceiver;
        state.entries.push_back(e);
    }
    state.colliders = scene.TrackedVersion<Collider>(Scene::Tracking::ActiveObjects);
    state.bodies = scene.TrackedVersion<Rigidbody>(Scene::Tracking::AllObjects);
    state.receiverVersion = scene.TrackedVersion<ContactReceiver>(Scene::Tracking::ActiveObjects);
    state.hierarchy = scene.HierarchyVersion();
}

bool Dynamic(const Rigidbody* body) {
    return body && !body->isKinematic;
}

// Whether the two can make a contact at all, and of which kind.
bool Pairs(const Entry& x, const Entry& y, bool& trigger) {
    if (x.body == y.body) return false;  // one body's own colliders, or two statics
    trigger = x.collider->isTrigger || y.collider->isTrigger;
    return trigger || Dynamic(x.body) || Dynamic(y.body);
}

bool Touch(const Bounds& x, const Bounds& y, glm::vec3& point) {
    const glm::vec3 lo = glm::max(x.Min(), y.Min());
    const glm::vec3 hi = glm::min(x.Max(), y.Max());
    const float d = PhysicsContacts::kTouchDistance;
    if (hi.x + d < lo.x || hi.y + d < lo.y || hi.z + d < lo.z) return false;
    point = (lo + hi) * 0.5f;
    return true;
}

void Tell(const ContactState& state, std::uint32_t first, std::uint32_t count, Collider& self,
          Collider& other, Rigidbody* otherBody, glm::vec3 point, bool trigger) {
    for (std::uint32_t i = first; i < first + count; ++i) {
        ContactReceiver* r = state.receivers[i];
        // Earlier receivers may have switched this one, or this side, off.
        if (!r->IsActiveAndEnabled() || !self.IsLive() || !other.IsLive()) continue;
        if (trigger) {
            r->OnTriggerEnter(other);
        } else {
            Collision collision;
            collision.collider = &other;
            collision.rigidbody = otherBody;
            collision.point = point;
            r->OnCollisionEnter(collision);
        }
    }
}

}  // namespace

void PhysicsContacts::Report(Scene& scene) {
    // Nothing to tell anyone: the shipped game's case, at the cost of one load.
    if (scene.isTemplateStore || ContactReceiver::Instances() == 0) return;
    ContactState& state = scene.FacilityState<ContactState>();
    if (state.telling) return;
    if (scene.Tracked<ContactReceiver>(Scene::Tracking::ActiveObjects).empty()) {
        // Nobody listens: forget the contacts, so a receiver that comes later is told
        // about what touches it then.
        state.previous.clear();
        return;
    }
    if (state.colliders != scene.TrackedVersion<Collider>(Scene::Tracking::ActiveObjects) ||
        state.bodies != scene.TrackedVersion<Rigidbody>(Scene::Tracking::AllObjects) ||
        state.receiverVersion !=
            scene.TrackedVersion<ContactReceiver>(Scene::Tracking::ActiveObjects) ||
        state.hierarchy != scene.HierarchyVersion())
        Rebuild(scene, state);

    const auto& entries = state.entries;
    const std::size_t n = entries.size();
    state.bounds.resize(n);
    state.live.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        state.live[i] = entries[i].collider->IsLive();
        if (!state.live[i]) continue;
        state.bounds[i] = entries[i].collider->WorldBounds();
        // Bounds made of NaN (a broken transform) touch nothing, and must not reach the sort.
        const float left = state.bounds[i].Min().x, right = state.bounds[i].Max().x;
        if (std::isnan(left) || std::isnan(right)) state.live[i] = false;
    }

    // Sweep along x: the live colliders by the left face of their bounds, each tested only
    // against those that start before it ends.
    auto& order = state.order;
    order.clear();
    for (std::uint32_t i = 0; i < n; ++i)
        if (state.live[i]) order.push_back(i);
    const auto& bounds = state.bounds;
    std::sort(order.begin(), order.end(), [&bounds](std::uint32_t l, std::uint32_t r) {
        return bounds[l].Min().x < bounds[r].Min().x;
    });
    auto& current = state.current;
    current.clear();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::uint32_t i = order[k];
        const float reach = bounds[i].Max().x + kTouchDistance;
        for (std::size_t m = k + 1; m < order.size() && bounds[order[m]].Min().x <= reach; ++m) {
            const std::uint32_t j = order[m];
            const Entry& x = entries[i];
            const Entry& y = entries[j];
            if (!x.receiverCount && !y.receiverCount) continue;
            bool trigger = false;
            glm::vec3 point;
            if (!Pairs(x, y, trigger) || !Touch(bounds[i], bounds[j], point)) continue;
            const auto a = std::min(i, j), b = std::max(i, j);
            Collider* ca = entries[a].collider;
            Collider* cb = entries[b].collider;
            current.push_back(Pair{a, b, std::min(ca, cb), std::max(ca, cb)});
        }
    }
    std::sort(current.begin(), current.end());

    // Pairs in this step's list and not in the last one's began now.
    auto& began = state.began;
    began.clear();
    auto old = state.previous.begin();
    for (const Pair& p : current) {
        while (old != state.previous.end() && *old < p) ++old;
        if (old != state.previous.end() && old->SameAs(p)) continue;
        const Entry& x = entries[p.a];
        const Entry& y = entries[p.b];
        glm::vec3 point;
        Touch(state.bounds[p.a], state.bounds[p.b], point);
        began.push_back(Began{x.collider, y.collider, x.body, y.body, x.firstReceiver,
                              x.receiverCount, y.firstReceiver, y.receiverCount, point,
                              x.collider->isTrigger || y.collider->isTrigger});
    }
    std::swap(state.previous, state.current);

    state.telling = true;
    struct Done {
        bool& telling;
        ~Done() { telling = false; }
    } done{state.telling};
    for (const Began& c : began) {
        Tell(state, c.receiversA, c.countA, *c.a, *c.b, c.bodyB, c.point, c.trigger);
        Tell(state, c.receiversB, c.countB, *c.b, *c.a, c.bodyA, c.point, c.trigger);
    }
}
