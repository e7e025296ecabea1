#include "shell/ShellTypes.h"

#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "game/model/GameEcsRegistration.h"
#include "game/model/GameLayers.h"
#include "platform/PlatformTypes.h"
#include "platform/reflection/TypeRegistry.h"
#include "shell/FadeLayer.h"
#include "shell/GameMain.h"
#include "shell/GameMainFieldTypes.h"
#include "shell/GameMainUpdater.h"

void RegisterShellTypes() {
    TypeRegistry::Register<GameMain>("GameMain");
    TypeRegistry::Register<GameMainUpdater>("GameMainUpdater");
    TypeRegistry::Register<FadeLayer>("FadeLayer");
}

void RegisterAllTypes() {
    RegisterPlatformTypes();
    Corvel::RegisterFrameworkTypes();
    RegisterGameTypes();
    RegisterShellTypes();
    RegisterGameEcsTypes();
    // Content names layers; they must exist before anything loads.
    GameLayers::Define();
}
