// ContactReceiver: both callbacks do nothing unless a receiver overrides them.
#include "platform/physics/ContactReceiver.h"

void ContactReceiver::OnCollisionEnter(const Collision&) {}

void ContactReceiver::OnTriggerEnter(Collider&) {}
