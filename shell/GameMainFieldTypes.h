// Every type GameMain's fields (and its GameStat's) point at, complete: registering
// GameMain, or a test's subclass of it, walks those fields.
#pragma once

#include "framework/EntityComponent.h"
#include "game/hud/EffectSpawnUI.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/NewFishUI.h"
#include "game/hud/TargetContent.h"
#include "game/hud/TutorialUI.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "game/model/UpgradeData.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/FadeLayer.h"
#include "shell/GameMain.h"
