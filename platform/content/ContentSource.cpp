#include "platform/content/ContentSource.h"

ContentSource::Kind ContentSource::kind() const {
    if (document.is_object() && document.contains("type")) return Kind::DataAsset;
    if (document.is_object() && document.contains("objects")) return Kind::Scene;
    return Kind::Template;
}

ContentSource::Location ContentSource::Locate(std::string_view pointer) const {
    // The longest recorded prefix that ends at a step boundary decides the file; the
    // rest of the pointer is the same in both documents below it.
    std::string_view prefix = pointer;
    for (;;) {
        if (auto it = origins.find(prefix); it != origins.end())
            return {it->second.file,
                    it->second.pointer + std::string(pointer.substr(prefix.size()))};
        if (prefix.empty()) break;
        std::size_t slash = prefix.rfind('/');
        prefix = prefix.substr(0, slash == std::string_view::npos ? 0 : slash);
    }
    return {file, std::string(pointer)};
}

void ContentSource::SetOrigin(const std::string& pointer, Location origin) {
    // Origins recorded below a replaced value no longer describe anything.
    const std::string below = pointer + "/";
    for (auto it = origins.lower_bound(below);
         it != origins.end() && it->first.compare(0, below.size(), below) == 0;)
        it = origins.erase(it);
    origins[pointer] = std::move(origin);
}
