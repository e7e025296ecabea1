// ContactReceiver: a behaviour told when a contact begins on its object. The physics step
// calls it when a collider on its object, or one its object's body moves from below, starts
// touching another: OnCollisionEnter when two solid colliders meet and
// at least one of them belongs to a dynamic body, OnTriggerEnter when a trigger and any
// collider meet and at least one of them belongs to a body (kinematic ones included).
// Each contact is told once, when it begins; it begins again only after the two have
// parted. A disabled receiver, or one on an inactive object, is not told.
#pragma once

#include <cstddef>

#include "platform/scene/Behaviour.h"

class Collider;
struct Collision;

class ContactReceiver : public Behaviour {
public:
    ContactReceiver() { ++instances; }
    ContactReceiver(const ContactReceiver& other) : Behaviour(other) { ++instances; }
    ~ContactReceiver() override { --instances; }

    // Receivers alive in any scene (templates included). While there are none, the contact
    // pass stops before it looks at a scene at all.
    static std::size_t Instances() { return instances; }

    virtual void OnCollisionEnter(const Collision& collision);
    // `other` is the collider on the other side: the one that entered this object's
    // trigger, or the trigger this object's collider entered.
    virtual void OnTriggerEnter(Collider& other);

private:
    static inline std::size_t instances = 0;  // main thread only, like the scenes
};
