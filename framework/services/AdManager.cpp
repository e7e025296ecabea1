// AdManager: the developer messages go to stderr; the player never sees them.
#include "framework/services/AdManager.h"

#include <iostream>

#include "framework/services/AnalyticsSettings.h"
#include "framework/services/IAnalytics.h"
#include "platform/scene/SceneObject.h"

namespace Corvel {

void AdManager::Awake() {
    // The analytics' manager lives on through scene loads, as does its object.
    sceneObject()->KeepAcrossLoads();
    if (!settings) {
        std::cerr << MissingSettingsMessage << "\n";
        return;
    }
    std::cerr << InitialisingMessage << "\n";
    if (!current) {
        std::cerr << NoBackendMessage << "\n";
        return;
    }
    current->Initialize(*settings);
}

}  // namespace Corvel
