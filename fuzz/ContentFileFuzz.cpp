// Fuzzes the content loader on one file: any text, taken as a data asset, a template or a
// scene as its members say, is loaded with the game's registered types against the
// shipped content (which its references may name). A problem must be reported, never a
// fault: the sanitizers turn any memory or undefined-behaviour fault into a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentReport.h"
#include "platform/content/ContentSource.h"
#include "platform/content/DataAsset.h"
#include "platform/content/SafeJsonParser.h"
#include "platform/scene/Scene.h"
#include "shell/ShellTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterAllTypes();
    AssetDatabase::SetContentRoot(ANGLERS_CONTENT_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    // The content root refuses deep nesting before parsing; the loader sees only the rest.
    if (SafeJsonParser::NestsDeeperThan(text, SafeJsonParser::kMaxDepth)) return 0;
    ContentSource source;
    source.path = "fuzz/Input";
    source.file = "content/fuzz/Input.json";
    source.document = ContentSource::Json::parse(text, nullptr, false);
    if (source.document.is_discarded()) return 0;

    ContentReport report;
    Scene scene("fuzz");
    ContentLoader loader(source, report);
    switch (source.kind()) {
        case ContentSource::Kind::DataAsset:
            if (std::unique_ptr<DataAsset> asset = loader.CreateDataAsset())
                loader.FillDataAsset(*asset);
            break;
        case ContentSource::Kind::Template:
            if (loader.BuildTemplate(scene)) loader.FillFields();
            break;
        case ContentSource::Kind::Scene:
            loader.BuildSceneObjects(scene);
            loader.FillFields();  // waking the roots is the engine's part, not the loader's
            break;
    }
    return 0;
}
