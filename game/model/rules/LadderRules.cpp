// LadderRules: the fisherman ladder of ResourcesData.
#include "game/model/rules/LadderRules.h"

#include <algorithm>

#include "game/model/CharacterComponent.h"
#include "game/model/MergeableType.h"
#include "game/model/ResourcesData.h"
#include "game/model/rules/ContentCheck.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonPointer.h"

// Compares the two lists of ResourcesData index by index and reports what disagrees to the
// ContentCheck. Check loads the asset and first stores its key in a member that CheckTemplate and
// CheckType report under, so those two depend on Check having run. CheckMerge is called after
// CheckType has returned true for the same index, because it dereferences the type without a test.
void LadderRules::Check() {
    key = std::string(ContentCheck::resourcesData);
    auto* data = AssetDatabase::Load<ResourcesData>(key);
    if (!data) return;  // the asset database has said why
    const std::size_t n = data->characterPrefabs.size(), m = data->mergeableTypes.size();
    if (n == 0 && m == 0) {
        check.Problem(key, "/characterPrefabs",
                      "lists no fisherman levels: a bought fisherman is "
                      "characterPrefabs[0]");
        return;
    }
    if (n != m)
        check.Problem(key, "/mergeableTypes",
                      std::to_string(n) + " fisherman templates but " + std::to_string(m) +
                          " levels: characterPrefabs and mergeableTypes list the same levels in "
                          "order");
    // Running to the longer length lets the surplus of either list be examined too, while the
    // tests on i keep each helper inside its own list. With 3 templates and 4 types, index 3 skips
    // CheckTemplate but still goes through CheckType.
    for (std::size_t i = 0; i < std::max(n, m); ++i) {
        if (i < n) CheckTemplate(*data, i);
        if (i < m && CheckType(*data, i)) CheckMerge(*data, i);
    }
}

void LadderRules::CheckTemplate(const ResourcesData& data, std::size_t i) {
    const std::string index = std::to_string(i);
    const std::string at = JsonPointer::Index("/characterPrefabs", i);
    const Corvel::EntityComponent* prefab = data.characterPrefabs[i];
    const auto* character = ContentCheck::Find<CharacterComponent>(prefab);
    // Null here means either an index past the end or an empty entry. The size test is repeated in
    // the last branch to tell them apart: a surplus template was already reported by the length
    // comparison in Check, while an empty entry within range is still compared.
    const MergeableType* type = i < data.mergeableTypes.size() ? data.mergeableTypes[i] : nullptr;
    if (!prefab)
        check.Problem(key, at, "fisherman level " + index + " has no template");
    else if (!character)
        check.Problem(
            key, at,
            "template " + ContentCheck::TemplateName(prefab) + " has no CharacterComponent");
    else if (i < data.mergeableTypes.size() && character->characterType != type)
        check.Problem(key, at,
                      "template " + ContentCheck::TemplateName(prefab) + " is of level " +
                          ContentCheck::AssetName(character->characterType) +
                          ", but mergeableTypes[" + index + "] is " +
                          ContentCheck::AssetName(type));
}

bool LadderRules::CheckType(const ResourcesData& data, std::size_t i) {
    const auto& types = data.mergeableTypes;
    const MergeableType* type = types[i];
    const std::string at = JsonPointer::Index("/mergeableTypes", i);
    if (!type) {
        check.Problem(key, at, "fisherman level " + std::to_string(i) + " has no MergeableType");
        return false;
    }
    // std::find stops at the first occurrence, so an entry is the original exactly when it is
    // found at its own index. For the types A, B, A, index 2 finds A at 0 and is reported as a
    // repeat, while index 0 passes.
    auto first = std::find(types.begin(), types.end(), type);
    if (static_cast<std::size_t>(first - types.begin()) != i) {
        check.Problem(key, at,
                      ContentCheck::AssetName(type) + " is already level " +
                          std::to_string(first - types.begin()) +
                          ": a fisherman's level is the index of his MergeableType");
        return false;
    }
    return true;
}

void LadderRules::CheckMerge(const ResourcesData& data, std::size_t i) {
    const MergeableType& type = *data.mergeableTypes[i];
    const std::size_t n = data.characterPrefabs.size();
    // The number of templates, not of types, decides which level is the top. With 3 templates,
    // index 2 must have a null nextPrefab and index 1 must point at the very object in
    // characterPrefabs[2], since pointers are compared. An empty entry there also makes `next`
    // null, so a nextPrefab that is set is then reported.
    const Corvel::EntityComponent* next = i + 1 < n ? data.characterPrefabs[i + 1] : nullptr;
    if (i + 1 >= n && type.nextPrefab)
        check.Problem(type.path(), "/nextPrefab",
                      "the top level must not merge (nextPrefab null), but it merges into " +
                          ContentCheck::TemplateName(type.nextPrefab));
    else if (i + 1 < n && type.nextPrefab != next)
        check.Problem(type.path(), "/nextPrefab",
                      "level " + std::to_string(i) + " merges into " +
                          ContentCheck::TemplateName(type.nextPrefab) +
                          ", but the next level's template is " + ContentCheck::TemplateName(next) +
                          " (ResourcesData characterPrefabs[" + std::to_string(i + 1) + "])");
}
