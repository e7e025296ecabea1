/*
 * The virtual destructor permits deletion through this interface, though MasterSystem's update
 * list owns nothing.
 */
#include "framework/IUpdateSystem.h"

namespace Corvel {

IUpdateSystem::~IUpdateSystem() = default;

}  // namespace Corvel
