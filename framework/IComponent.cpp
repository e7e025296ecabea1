#include "framework/IComponent.h"

namespace Corvel {

IComponent::~IComponent() = default;

}  // namespace Corvel
