// RegisterServiceTypes: registers the framework services' reflected types (lifetime,
// spawn sound, top-down movement components and the spline mesh) with the TypeRegistry.
// Part of the framework's registration, called from RegisterFrameworkTypes.
#pragma once

namespace Corvel {

void RegisterServiceTypes();

}  // namespace Corvel
