/*
 * Hands each frame's elapsed time to the master system, once one is set.
 */
#include "shell/GameMainUpdater.h"

#include "framework/MasterSystem.h"
#include "platform/time/Time.h"

void GameMainUpdater::Update() {
    if (masterSystem) masterSystem->OnUpdate(Time::DeltaTime());
}
