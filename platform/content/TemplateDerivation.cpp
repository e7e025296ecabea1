/*
 * Merges overrides into the base document in place, walking both trees together. MergeObject
 * handles members and passes lists of children and behaviours to MergeList, which calls it back
 * for each matched pair. Two pointers travel down, one into the merged document and one into the
 * override file, because a matched element may sit at different positions in the two. Origins are
 * written only where a value is added or replaced, so untouched parts keep theirs.
 */
#include "platform/content/TemplateDerivation.h"

#include <vector>

#include "platform/content/JsonPointer.h"

void TemplateDerivation::Apply(ContentSource& merged, const Json& overrides,
                               const std::string& overrideFile) {
    if (!merged.document.is_object() || !overrides.is_object()) return;
    MergeObject(merged, merged.document, "", overrides, "", overrideFile, true);
}

// treeNode says whether "children" and "behaviours" have their special meaning. It is false inside
// behaviours and plain nested objects, where an array under either name is replaced whole.
void TemplateDerivation::MergeObject(ContentSource& merged, Json& target,
                                     const std::string& targetPointer, const Json& source,
                                     const std::string& sourcePointer, const std::string& file,
                                     bool treeNode) {
    for (auto it = source.begin(); it != source.end(); ++it) {
        const std::string& key = it.key();
        // Only the root's "base" is skipped; a member of that name further down is merged like any
        // other.
        if (treeNode && targetPointer.empty() && key == "base") continue;
        const std::string tp = JsonPointer::Member(targetPointer, key);
        const std::string sp = JsonPointer::Member(sourcePointer, key);
        auto existing = target.find(key);
        if (existing == target.end()) {
            target[key] = it.value();
            merged.SetOrigin(tp, {file, sp});
            continue;
        }
        Json& t = *existing;
        const Json& s = it.value();
        if (treeNode && key == "children" && t.is_array() && s.is_array())
            MergeList(merged, t, tp, s, sp, file, "name", true);
        else if (treeNode && key == "behaviours" && t.is_array() && s.is_array())
            MergeList(merged, t, tp, s, sp, file, "type", false);
        else if (t.is_object() && s.is_object())
            MergeObject(merged, t, tp, s, sp, file, false);
        else {
            t = s;
            merged.SetOrigin(tp, {file, sp});
        }
    }
}

void TemplateDerivation::MergeList(ContentSource& merged, Json& target,
                                   const std::string& targetPointer, const Json& source,
                                   const std::string& sourcePointer, const std::string& file,
                                   const char* key, bool treeNodes) {
    // Sized to the base elements only, so appended ones are never matched. If the base has one
    // "Hat" and the overrides have two, the first merges into it and the second is appended.
    std::vector<bool> taken(target.size(), false);
    for (std::size_t j = 0; j < source.size(); ++j) {
        const Json& element = source[j];
        const std::string sp = JsonPointer::Index(sourcePointer, j);
        // The target's size stands for no match. It is never below taken.size(), which stays fixed
        // while the target grows.
        std::size_t match = target.size();
        if (element.is_object()) {
            auto id = element.find(key);
            if (id != element.end() && id->is_string()) {
                for (std::size_t i = 0; i < taken.size(); ++i) {
                    if (taken[i] || !target[i].is_object()) continue;
                    auto other = target[i].find(key);
                    if (other != target[i].end() && *other == *id) {
                        match = i;
                        break;
                    }
                }
            }
        }
        // With base children Rod and Hat and overrides Hat and Hook, "/children/0" of the override
        // file merges into "/children/1", then Hook is appended as "/children/2" with the origin
        // "/children/1".
        if (match < taken.size()) {
            taken[match] = true;
            MergeObject(merged, target[match], JsonPointer::Index(targetPointer, match), element,
                        sp, file, treeNodes);
        } else {
            target.push_back(element);
            merged.SetOrigin(JsonPointer::Index(targetPointer, target.size() - 1), {file, sp});
        }
    }
}
