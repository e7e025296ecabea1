/*
 * The virtual destructor permits deletion through this interface, though MasterSystem's
 * post-update list owns nothing.
 */
#include "framework/IPostUpdateSystem.h"

namespace Corvel {

IPostUpdateSystem::~IPostUpdateSystem() = default;

}  // namespace Corvel
