// IAnalytics: the analytics as the framework sees it: started once with its settings,
// then told about events by name. Which backend serves is the host's choice; the one the
// game ships keeps events in a local file (LocalFileAnalytics) and sends nothing.
#pragma once

#include <string_view>

namespace Corvel {

class AnalyticsSettings;

class IAnalytics {
public:
    virtual ~IAnalytics();

    // The first call takes the settings; later ones are ignored (a scene load brings a
    // new AdManager, not a new session).
    virtual void Initialize(const AnalyticsSettings& settings) = 0;
    virtual bool IsInitialized() const = 0;
    // Ignored before Initialize and while recording is off.
    virtual void RecordEvent(std::string_view name) = 0;
};

}  // namespace Corvel
