// ContentCheck: the shared state of one run of the content rules and their naming helpers.
#include "game/model/rules/ContentCheck.h"

#include <cmath>
#include <cstdio>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/DataAsset.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Gathers what the content rules have in common: one report that problems are added to, and
// helpers that word values, kinds, templates and paths the same way in every message. The fault
// helpers return an empty string for a good value, so a caller tests the text and reports it with
// the place it knows. The report is held by reference and must outlive this object.
ContentCheck::ContentCheck(ContentReport& report) : report(report) {}

// Defined here because the header only forward-declares Scene, and destroying the unique_ptr in
// SceneStat needs the complete type.
ContentCheck::~ContentCheck() = default;

void ContentCheck::Problem(const ContentSource::Location& at, std::string message) {
    report.Add(at.file, at.pointer, std::move(message));
}

void ContentCheck::Problem(const std::string& key, const std::string& pointer,
                           std::string message) {
    report.Add(AssetDatabase::Root().ShownFileOf(key), pointer, std::move(message));
}

void ContentCheck::CheckMoney(const ContentSource::Location& at, const std::string& what,
                              double value) {
    if (std::string fault = MoneyFault(value); !fault.empty())
        Problem(at, what + " " + fault + ": money and prices are 0 or more");
}

std::string ContentCheck::MoneyFault(double value) {
    // Finiteness is tested first: a NaN compares false with 0, so the test for negatives alone
    // would let it through.
    if (!std::isfinite(value)) return Number(value) + " is not a number of money";
    if (value < 0.0) return Number(value) + " is negative";
    return {};
}

std::string ContentCheck::FishKindFault(int number) {
    // Valid numbers run from 0 to the count less one, so the count itself is already a fault.
    if (number >= 0 && number < EnumValueCount(FishType{})) return {};
    return std::to_string(number) + " is not a fish kind (0 to " +
           std::to_string(EnumValueCount(FishType{}) - 1) + ")";
}

std::string ContentCheck::KindName(FishType kind) {
    // Names start at 1 while the values start at 0: value 2 is "type3".
    return "type" + std::to_string(static_cast<int>(kind) + 1);
}

std::string ContentCheck::PathBelow(const SceneObject& top, const SceneObject& object) {
    std::string path;
    // Climbs from the object towards `top`, putting each parent's name in front: "Body" first,
    // then "Net/Body". The name of `top` is left out, so `top` itself gives an empty path. If
    // `top` is not above the object, the climb ends at the root and the path holds every name on
    // the way.
    for (const Transform* at = &object.transform(); at && at->sceneObject() != &top;
         at = at->parent())
        path = path.empty() ? at->sceneObject()->name : at->sceneObject()->name + "/" + path;
    return path;
}

std::string ContentCheck::TemplateName(const Corvel::EntityComponent* entity) {
    if (!entity || !entity->sceneObject()) return "none";
    std::string path = AssetDatabase::TemplatePathOf(*entity->sceneObject());
    return path.empty() ? "object \"" + entity->sceneObject()->name + "\"" : "\"" + path + "\"";
}

std::string ContentCheck::AssetName(const DataAsset* asset) {
    return asset ? "\"" + asset->path() + "\"" : "none";
}

std::string ContentCheck::Number(double value) {
    char text[32];
    // "%g" keeps six significant digits, so 1234567 is shown as 1.23457e+06. The text is for
    // messages, not for comparing values.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string ContentCheck::Decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::vector<SceneObject*> ContentCheck::BuildScene(Scene& scene, const ContentSource& source) {
    // The load of every file has already reported its own problems.
    ContentReport scratch;
    scene.isTemplateStore = true;
    ContentLoader loader(source, scratch);
    // The objects are all built before their fields are filled, so a reference can name an object
    // that comes later in the file.
    std::vector<SceneObject*> roots = loader.BuildSceneObjects(scene);
    loader.FillFields();
    return roots;
}
