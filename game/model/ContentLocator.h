// ContentLocator: where the behaviours and components of a loaded object tree were
// authored. The loader keeps no such map, so the locator walks a file's JSON alongside the
// tree built from it, matching them the way the loader made them: children in order,
// behaviours in order skipping the entries the loader refused, components by index. The
// game's content rules use it to name the file and JSON pointer of what they find wrong.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentSource.h"

class SceneObject;

class ContentLocator {
public:
    using Json = nlohmann::ordered_json;

    // A template file and the tree the asset database built from it. The source is kept by
    // reference: the asset database's parsed files outlive any check.
    void AddTemplate(const ContentSource& source, SceneObject& root);
    // A scene file and its roots, in file order.
    void AddScene(const ContentSource& source, const std::vector<SceneObject*>& roots);

    // The file and pointer of `member` (a pointer suffix such as "/ID", "" for the object
    // itself) of a located behaviour, component or scene object. Unknown objects give
    // the whole file of the most recent source, or nothing when none was added.
    ContentSource::Location Where(const void* object, std::string_view member = "") const;

private:
    struct Place {
        std::size_t source;
        std::string pointer;
    };

    void Walk(const Json& node, const std::string& pointer, SceneObject& object,
              std::size_t source);
    static bool BuiltBehaviour(const Json& entry);

    std::vector<const ContentSource*> sources;
    std::map<const void*, Place> places;
};
