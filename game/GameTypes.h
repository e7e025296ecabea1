// RegisterGameTypes: registers the game's components, data assets and behaviours with the
// TypeRegistry under their content names. Called once at start-up, after the platform's
// and the framework's registrations.
#pragma once

void RegisterGameTypes();
