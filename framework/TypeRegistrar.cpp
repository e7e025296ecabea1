/*
 * Passes the remembered order on as a callback that replays it.
 */
#include "framework/TypeRegistrar.h"

namespace Corvel {

void TypeRegistrar::DeclareEntityTypes() const {
    // Captures a copy of the list, so the callback outlives the registrar but misses types added
    // afterwards.
    ECSDefinition::SetRegistration([order = entityTypes](ECSDefinition::Registrar& r) {
        for (auto add : order) add(r);
    });
}

}  // namespace Corvel
