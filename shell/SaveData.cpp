#include "shell/SaveData.h"

#include "platform/content/SafeJsonParser.h"
#include "shell/SaveJsonReader.h"
#include "shell/SaveJsonWriter.h"

std::string SaveData::ToJson() const {
    return SaveJsonWriter::Write(*this).dump();
}

SaveData::ReadResult SaveData::FromJson(std::string_view text) {
    ReadResult result;
    nlohmann::json document;
    std::string error;
    if (!SafeJsonParser::Parse(text, document, error)) {
        result.unreadable = true;
        result.damage.push_back("not valid JSON: " + error);
        return result;
    }
    if (!document.is_object()) {
        result.unreadable = true;
        result.damage.push_back(std::string("a JSON ") + document.type_name() + ", not an object");
        return result;
    }
    SaveJsonReader reader;
    reader.Read(document, result.data);
    result.damage = std::move(reader.damage);
    return result;
}
