/*
 * The virtual destructor permits deletion through this interface, though MasterSystem's pre-update
 * list owns nothing.
 */
#include "framework/IPreUpdateSystem.h"

namespace Corvel {

IPreUpdateSystem::~IPreUpdateSystem() = default;

}  // namespace Corvel
