#include "shell/SaveData.h"

#include "platform/content/SafeJsonParser.h"
#include "shell/SaveJsonReader.h"
#include "shell/SaveJsonWriter.h"

std::string SaveData::ToJson() const {
    return SaveJsonWriter::Write(*this);
}

void SaveData::WriteJson(std::string& out) const {
    out.clear();
    SaveJsonWriter::Append(*this, out);
}

SaveData::ReadResult SaveData::FromJson(std::string_view text) {
    ReadResult result;
    nlohmann::json document;
    std::string error;
    std::vector<std::string> repeated;
    if (!SafeJsonParser::ParseListingRepeats(text, document, error, repeated)) {
        result.unreadable = true;
        result.damage.push_back("not valid JSON: " + error);
        return result;
    }
    if (!document.is_object()) {
        result.unreadable = true;
        result.damage.push_back(std::string("a JSON ") + document.type_name() + ", not an object");
        return result;
    }
    // A member given twice could be either of its values: neither is taken, so it reads
    // as missing (the new-record value, or its list element dropped).
    for (const auto& pointer : repeated) {
        try {
            const nlohmann::json::json_pointer member(pointer);
            const auto parent = member.parent_pointer();
            if (document.contains(parent) && document[parent].is_object())
                document[parent].erase(member.back());
        } catch (const nlohmann::json::exception&) {
            // The place is gone: an outer repeat was dropped, or replaced by another kind.
        }
        result.damage.push_back(pointer + ": given twice; neither value is taken");
    }
    // An object is a played record unless it says it is new: running the first-run set-up
    // over a record whose flag alone is damaged or missing would wipe the progress it holds.
    result.data.isInitial = false;
    if (auto flag = document.find("isInitial"); flag != document.end()) {
        if (flag->is_boolean())
            result.data.isInitial = flag->get<bool>();
        else
            result.damage.push_back(std::string("/isInitial: expected true or false, found a ") +
                                    flag->type_name() + "; the record is taken as a played one");
        document.erase(flag);
    }
    SaveJsonReader reader;
    reader.Read(document, result.data);
    for (auto& line : reader.damage) result.damage.push_back(std::move(line));
    return result;
}
