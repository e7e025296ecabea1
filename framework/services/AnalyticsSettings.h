// AnalyticsSettings: the analytics' settings, authored as a data asset. Recording is off
// unless `recordEvents` is on; then events are appended, one JSON line each, to
// `fileName` in the app's data folder. Nothing is ever sent anywhere. The file name must
// be a plain name: a path could write outside the data folder, so loading reports one.
#pragma once

#include <string>
#include <string_view>

#include "platform/content/DataAsset.h"

namespace Corvel {

class AnalyticsSettings : public DataAsset {
public:
    static constexpr const char* DefaultFileName = "analytics.jsonl";

    bool recordEvents = false;
    std::string fileName = DefaultFileName;

    template <class V>
    void Fields(V& v) {
        v("recordEvents", recordEvents);
        v("fileName", fileName);
    }

    void AfterLoad(ContentLoader& content) override;

    // What is wrong with a file name for the data folder, or "" when it is a plain name.
    static std::string FileNameFault(std::string_view name);
};

}  // namespace Corvel
