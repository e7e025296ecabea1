// LocalFileAnalytics: events are rare (a session start), so each is one open-append-close;
// nothing stays open between them and a crash loses at most the line being written.
#include "framework/services/LocalFileAnalytics.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/services/AnalyticsSettings.h"

namespace Corvel {

LocalFileAnalytics::LocalFileAnalytics(std::filesystem::path folder)
    : dataFolder(std::move(folder)) {}

void LocalFileAnalytics::Initialize(const AnalyticsSettings& settings) {
    if (initialized) return;
    // Set before the checks below, so a refusal is final: a later call returns at once, even with
    // recording turned on.
    initialized = true;
    if (!settings.recordEvents) return;
    if (std::string fault = AnalyticsSettings::FileNameFault(settings.fileName); !fault.empty()) {
        std::cerr << "Analytics: not recording: the file name \"" << settings.fileName << "\" "
                  << fault << "\n";
        return;
    }
    if (dataFolder.empty()) {
        std::cerr << "Analytics: not recording: there is no data folder\n";
        return;
    }
    file = dataFolder / settings.fileName;
    // Must precede the session event, which RecordEvent would otherwise drop; file has to be set
    // by then too.
    recording = true;
    RecordEvent(SessionStartEvent);
}

void LocalFileAnalytics::RecordEvent(std::string_view name) {
    if (!recording) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["time"] = seconds;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // An indent of -1 keeps the object on one line, and the replace handler substitutes invalid
    // UTF-8 in a name where dump would otherwise throw.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing brings out buffered write errors, so the test below catches them as well as a
    // failed open.
    out.flush();
    if (!out) {
        std::cerr << "Analytics: cannot write " << file.string() << "; recording stops\n";
        recording = false;
        // Keeps File() empty while not recording.
        file.clear();
    }
}

}  // namespace Corvel
