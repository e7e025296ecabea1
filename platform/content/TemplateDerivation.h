// TemplateDerivation: how a derived template's overrides apply to its base. Objects merge
// member by member, recursively; an object tree's "children" merge element by element by
// "name" and its "behaviours" by "type", each override taking the first base element with
// that key not yet taken, and unmatched elements are appended; any other value (arrays
// included) is replaced whole. The merged document records where each part came from.
#pragma once

#include <string>

#include "platform/content/ContentSource.h"

class TemplateDerivation {
public:
    TemplateDerivation() = delete;

    // Applies the overrides (the derived file's whole document, from `overrideFile`) to
    // `merged`, which holds the base. The "base" member itself is not copied.
    static void Apply(ContentSource& merged, const ContentSource::Json& overrides,
                      const std::string& overrideFile);

private:
    using Json = ContentSource::Json;
    static void MergeObject(ContentSource& merged, Json& target, const std::string& targetPointer,
                            const Json& source, const std::string& sourcePointer,
                            const std::string& file, bool treeNode);
    static void MergeList(ContentSource& merged, Json& target, const std::string& targetPointer,
                          const Json& source, const std::string& sourcePointer,
                          const std::string& file, const char* key, bool treeNodes);
};
