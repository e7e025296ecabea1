// ContactReceiver: a behaviour told when a contact begins on its object. The physics step
// calls it when a collider on its object, or one its object's body moves from below, starts
// touching another: OnCollisionEnter when two solid colliders meet and
// at least one of them belongs to a dynamic body, OnTriggerEnter when a trigger and any
// collider meet and at least one of them belongs to a body (kinematic ones included).
// Each contact is told once, when it begins; it begins again only after the two have
// parted. A disabled receiver, or one on an inactive object, is not told.
#pragma once

#include "platform/scene/Behaviour.h"

class Collider;
struct Collision;

class ContactReceiver : public Behaviour {
public:
    ContactReceiver() = default;
    ContactReceiver(const ContactReceiver& other) = default;

    virtual void OnCollisionEnter(const Collision& collision);
    // `other` is the collider on the other side: the one that entered this object's
    // trigger, or the trigger this object's collider entered.
    virtual void OnTriggerEnter(Collider& other);
};
