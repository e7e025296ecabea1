// LocalFileAnalytics: the shipped analytics backend. With recording on, each event is one
// JSON line ({"event": name, "time": UTC seconds}) appended to the settings' file in the
// data folder given at construction, starting with "sessionStart" at Initialize. With
// recording off it touches no file at all. It never opens a network connection. A file
// that cannot be written is said once on stderr, and recording stops.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/services/IAnalytics.h"

namespace Corvel {

class LocalFileAnalytics : public IAnalytics {
public:
    static constexpr std::string_view SessionStartEvent = "sessionStart";

    explicit LocalFileAnalytics(std::filesystem::path dataFolder);

    void Initialize(const AnalyticsSettings& settings) override;
    bool IsInitialized() const override { return initialized; }
    void RecordEvent(std::string_view name) override;

    bool IsRecording() const { return recording; }
    // Where events go; empty while not recording.
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path dataFolder;
    std::filesystem::path file;
    bool initialized = false;
    bool recording = false;
};

}  // namespace Corvel
