// SaveJsonWriter: turns a save record into JSON the way the save format fixes it:
// members in declaration order (from the record's Fields list), bool and int as JSON
// values, enumerations as their integers, lists as arrays, nested records as objects.
// A list that was never created is written as an empty array.
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflection/FieldKind.h"

class SaveJsonWriter {
public:
    template <class T>
    static nlohmann::ordered_json Write(const T& value) {
        return FieldKind::VisitWith<SaveJsonWriter>(value);
    }

private:
    friend struct FieldKind;
    using Json = nlohmann::ordered_json;

    // One handler per kind of field a save record holds.
    static Json On(FieldKind::Bool, bool value) { return value; }
    template <class T>
    static Json On(FieldKind::Integer, const T& value) {
        static_assert(std::is_same_v<T, int>, "save records hold int numbers");
        return value;
    }
    template <class T>
    static Json On(FieldKind::Enum, const T& value) {
        return static_cast<std::underlying_type_t<T>>(value);
    }
    template <class V>
    static Json On(FieldKind::Optional, const std::optional<V>& value) {
        return value ? Write(*value) : Json::array();
    }
    template <class E>
    static Json On(FieldKind::List, const std::vector<E>& value) {
        auto array = Json::array();
        for (const auto& element : value) array.push_back(Write(element));
        return array;
    }
    static Json On(FieldKind::BoolList, const std::vector<bool>& value) {
        auto array = Json::array();
        for (bool element : value) array.push_back(element);
        return array;
    }
    template <class Record>
    static Json On(FieldKind::Record, const Record& value) {
        auto object = Json::object();
        auto member = [&](const char* name, const auto& field) { object[name] = Write(field); };
        // Fields is one list for reading and writing, so it is not const; writing
        // only reads through it.
        const_cast<Record&>(value).Fields(member);
        return object;
    }
};
