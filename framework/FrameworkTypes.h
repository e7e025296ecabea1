// RegisterFrameworkTypes: registers the framework's reflected types with the TypeRegistry,
// so that content can name them. Called once at start-up, after RegisterPlatformTypes.
#pragma once

namespace Corvel {

void RegisterFrameworkTypes();

}  // namespace Corvel
