/*
 * The virtual destructor lets a system be destroyed through an ILateUpdateSystem pointer.
 */
#include "framework/ILateUpdateSystem.h"

namespace Corvel {

ILateUpdateSystem::~ILateUpdateSystem() = default;

}  // namespace Corvel
