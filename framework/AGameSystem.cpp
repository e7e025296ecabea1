/*
 * Holds nothing but the destructor definition of the system base class.
 */
#include "framework/AGameSystem.h"

namespace Corvel {

AGameSystem::~AGameSystem() = default;

}  // namespace Corvel
