/*
 * The virtual destructor lets an implementer be destroyed through an IDrawGizmos pointer.
 */
#include "framework/IDrawGizmos.h"

namespace Corvel {

IDrawGizmos::~IDrawGizmos() = default;

}  // namespace Corvel
