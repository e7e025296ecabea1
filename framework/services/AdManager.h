// AdManager: starts the analytics once, when it is created. First it marks its object to be
// kept across scene loads (it must be a root). It needs the analytics' settings object;
// without one it tells the developer how to make it and starts nothing. With one it says it
// is trying, then initialises the analytics the host installed. It records no events of its
// own. The analytics outlives the scene, so a session is one run of the program: the new
// scene's own AdManager, created at the load, is kept too and finds the analytics started.
#pragma once

#include "platform/scene/Behaviour.h"

namespace Corvel {

class AnalyticsSettings;
class IAnalytics;

class AdManager : public Behaviour {
public:
    // There is no editor here: the settings object is made as a content file.
    static constexpr const char* MissingSettingsMessage =
        "[AdManager] アナリティクスの設定オブジェクト (AnalyticsSettings) がシーンにありません。"
        "content/ に {\"type\": \"AnalyticsSettings\"} のファイルを作成し、AdManager の "
        "settings に {\"asset\": \"...\"} で指定してください。";
    static constexpr const char* InitialisingMessage = "[AdManager] Trying to initialise analytics";
    static constexpr const char* NoBackendMessage =
        "[AdManager] No analytics backend is installed; nothing is recorded";

    AnalyticsSettings* settings = nullptr;

    template <class V>
    void Fields(V& v) {
        v("settings", settings);
    }

    void Awake() override;

    // The host's analytics; not owned. nullptr: none (tests, tools).
    static void SetAnalytics(IAnalytics* analytics) { current = analytics; }
    static IAnalytics* Analytics() { return current; }

private:
    static inline IAnalytics* current = nullptr;
};

}  // namespace Corvel
