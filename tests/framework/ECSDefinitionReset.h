// ECSDefinitionReset: puts the process-wide type registry back to before its first Init,
// registration list included, so each test and benchmark registers the types it needs on
// a clean slate. The game itself registers once per process and never needs this.
#pragma once

#include "framework/ECSDefinition.h"

namespace Corvel {

struct ECSDefinitionReset {
    static void Run() {
        ECSDefinition::ClearTables();
        ECSDefinition::initialized = false;
        ECSDefinition::registration = nullptr;
    }
};

}  // namespace Corvel
