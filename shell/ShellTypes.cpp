/*
 * Registers the shell's behaviours by name, passes the same registrar down to the game's
 * registration, then declares the entity types from it and defines the layers, so names in content
 * can resolve once loading starts.
 */
#include "shell/ShellTypes.h"

#include "game/GameTypes.h"
#include "game/model/GameLayers.h"
#include "shell/FadeLayer.h"
#include "shell/GameMain.h"
#include "shell/GameMainFieldTypes.h"
#include "shell/GameMainUpdater.h"

void RegisterShellTypes(Corvel::TypeRegistrar& types) {
    types.Behaviour<GameMain>("GameMain");
    types.Behaviour<GameMainUpdater>("GameMainUpdater");
    types.Behaviour<FadeLayer>("FadeLayer");

    RegisterGameTypes(types);
}

void RegisterAllTypes() {
    Corvel::TypeRegistrar types;
    RegisterShellTypes(types);
    types.DeclareEntityTypes();
    // Content names layers; they must exist before anything loads.
    GameLayers::Define();
}
