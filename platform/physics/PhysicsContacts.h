// PhysicsContacts: the contact pass that closes each physics step. It finds which pairs of
// colliders touch (by world bounds, faces included, as the step judges resting), compares
// them with the pairs of the step before and tells the ContactReceivers of both sides
// about each pair that began. Only pairs with a receiver on at least one side are looked
// at; while no receiver exists anywhere (the shipped game) a step pays one load for it.
#pragma once

class Scene;

class PhysicsContacts {
public:
    PhysicsContacts() = delete;

    // Two bounds this close still touch: a body resting on the ground stays in contact.
    static constexpr float kTouchDistance = 1e-3f;

    static void Report(Scene& scene);
};
