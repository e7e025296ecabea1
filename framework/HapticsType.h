// HapticsType: the vibrations a system can ask for through onVribrate. The values are
// the ones the haptics bridge has always used; any other value vibrates nothing.
#pragma once

namespace Corvel {

enum class HapticsType : int {
    Tiny = 999,
    Light = 1519,
    Medium = 1520,
    Success = 1521,
};

}  // namespace Corvel
