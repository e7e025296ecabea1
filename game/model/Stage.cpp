// Stage: the clamped lookup of the current growth step.
#include "game/model/Stage.h"

#include <algorithm>

int Stage::CurrentAreaLevelIndex() const {
    if (areaLevelInfos.empty()) return -1;
    return std::clamp(currentLevel, 0, static_cast<int>(areaLevelInfos.size()) - 1);
}

AreaLevelInfo* Stage::CurrentAreaLevelInfo() {
    const int index = CurrentAreaLevelIndex();
    return index < 0 ? nullptr : &areaLevelInfos[static_cast<std::size_t>(index)];
}
