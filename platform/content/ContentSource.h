// ContentSource: one content file as the loader sees it: its path, the name shown in
// problems, and its JSON with any base template merged in. A merged document mixes values
// from several files, so it remembers where each part was authored: Locate turns a
// pointer into the merged document back into the file and pointer a designer can open.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ContentSource {
public:
    using Json = nlohmann::ordered_json;

    enum class Kind { DataAsset, Template, Scene };

    struct Location {
        std::string file;
        std::string pointer;
    };

    std::string path;  // content path without extension: "templates/Fisherman1"
    std::string file;  // as shown in problems: "content/templates/Fisherman1.json"
    Json document = Json::object();

    // {"type": ...} is a data asset, {"objects": [...]} a scene, anything else an object tree.
    Kind kind() const;

    Location Locate(std::string_view pointer) const;
    // Everything at and below `pointer` was authored at `origin`.
    void SetOrigin(const std::string& pointer, Location origin);

private:
    std::map<std::string, Location, std::less<>> origins;
};
