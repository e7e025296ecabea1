// SaveJsonReader: reads a save record from parsed JSON, member by member, keeping all
// it can. The rules, so that damaged progress never stops the game:
//  - a member missing from the document keeps the value it already has (the caller
//    starts from a new record), as for documents written by an older version;
//  - a member of the wrong type keeps that value too and is noted as damage;
//  - in a list, an element that does not read completely (wrong type, or a member
//    missing, so it cannot be told apart from damage) is dropped and noted;
//  - ints must be JSON integers within the int range (no wrapping, no floats), bools
//    must be true or false, enumerations must be one of their declared values.
// Members the record does not know are ignored.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflection/FieldKind.h"

class SaveJsonReader {
public:
    // What was damaged, one readable line each, with the JSON pointer of the place.
    std::vector<std::string> damage;

    // Reads `json` into `value`. False when `json` cannot stand for a T at all; `value` is
    // then unchanged.
    template <class T>
    bool Read(const nlohmann::json& json, T& value, const std::string& path = "") {
        return FieldKind::Visit(*this, value, json, path);
    }

private:
    friend struct FieldKind;

    // One handler per kind of field a save record holds.
    bool On(FieldKind::Bool, bool& value, const nlohmann::json& json, const std::string& path) {
        if (!json.is_boolean()) return Fail(path, "expected true or false", json);
        value = json.get<bool>();
        return true;
    }
    template <class T>
    bool On(FieldKind::Integer, T& value, const nlohmann::json& json, const std::string& path) {
        static_assert(std::is_same_v<T, int>, "save records hold int numbers");
        return ReadInt(json, value, path);
    }
    template <class T>
    bool On(FieldKind::Enum, T& value, const nlohmann::json& json, const std::string& path) {
        static_assert(std::is_same_v<std::underlying_type_t<T>, int>);
        int number = 0;
        if (!ReadInt(json, number, path)) return false;
        if constexpr (requires { EnumValueCount(T{}); }) {
            if (number < 0 || number >= EnumValueCount(T{}))
                return Fail(path, "not one of the declared values", json);
        }
        value = static_cast<T>(number);
        return true;
    }
    template <class V>
    bool On(FieldKind::Optional, std::optional<V>& value, const nlohmann::json& json,
            const std::string& path) {
        V inner{};
        if (!Read(json, inner, path)) return false;
        value = std::move(inner);
        return true;
    }
    template <class E>
    bool On(FieldKind::List, std::vector<E>& value, const nlohmann::json& json,
            const std::string& path) {
        return ReadList(json, value, path);
    }
    bool On(FieldKind::BoolList, std::vector<bool>& value, const nlohmann::json& json,
            const std::string& path) {
        return ReadList(json, value, path);
    }
    template <class Record>
    bool On(FieldKind::Record, Record& value, const nlohmann::json& json, const std::string& path) {
        return ReadRecord(json, value, path);
    }

    template <class List>
    bool ReadList(const nlohmann::json& json, List& value, const std::string& path) {
        if (!json.is_array()) return Fail(path, "expected an array", json);
        List result;
        ++listDepth;
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename List::value_type element{};
            std::string elementPath = path + "/" + std::to_string(i);
            if (Read(json[i], element, elementPath))
                result.push_back(std::move(element));
            else
                damage.push_back(lastError + "; element " + elementPath + " dropped");
        }
        --listDepth;
        value = std::move(result);
        return true;
    }

    template <class Record>
    bool ReadRecord(const nlohmann::json& json, Record& value, const std::string& path) {
        if (!json.is_object()) return Fail(path, "expected an object", json);
        // Inside a list a record reads whole or not at all; elsewhere member by member.
        const bool whole = listDepth > 0;
        Record result = value;
        bool ok = true;
        auto member = [&](const char* name, auto& field) {
            if (!ok) return;
            std::string memberPath = path + "/" + name;
            auto it = json.find(name);
            if (it == json.end()) {
                if (whole) ok = Fail(memberPath, "missing");
                return;
            }
            if (Read(*it, field, memberPath)) return;
            if (whole)
                ok = false;
            else
                damage.push_back(lastError + "; the new-record value is used");
        };
        result.Fields(member);
        if (ok) value = std::move(result);
        return ok;
    }

    bool ReadInt(const nlohmann::json& json, int& value, const std::string& path);
    bool Fail(const std::string& path, const char* expected, const nlohmann::json& found);
    bool Fail(const std::string& path, const char* problem);

    std::string lastError;
    int listDepth = 0;
};
