// ObjectLockGroup: every locked (or once locked) fishing spot.
#pragma once

#include "framework/ComponentGroupOf.h"
#include "game/model/ObjectLockComponent.h"

class ObjectLockGroup : public Corvel::ComponentGroupOf<ObjectLockGroup, ObjectLockComponent> {};
