// AnalyticsSettings: the file name is checked where the content is loaded, and again by
// the backend before it writes.
#include "framework/services/AnalyticsSettings.h"

#include "platform/content/ContentLoader.h"

namespace Corvel {

std::string AnalyticsSettings::FileNameFault(std::string_view name) {
    if (name.empty()) return "is empty";
    if (name == "." || name == "..") return "names a folder, not a file";
    for (char c : name) {
        if (c == '/' || c == '\\') return "must be a plain file name, without a folder";
        if (c == '\0' || static_cast<unsigned char>(c) < 0x20) return "holds a control character";
    }
    return "";
}

void AnalyticsSettings::AfterLoad(ContentLoader& content) {
    if (std::string fault = FileNameFault(fileName); !fault.empty())
        content.Problem("/fileName", "\"" + fileName + "\" " + fault);
}

}  // namespace Corvel
