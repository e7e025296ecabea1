#include "shell/GameMainUpdater.h"

#include "framework/MasterSystem.h"
#include "platform/Time.h"

void GameMainUpdater::Update() {
    if (masterSystem) masterSystem->OnUpdate(Time::DeltaTime());
}
