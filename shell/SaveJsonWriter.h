// SaveJsonWriter: turns a save record into JSON the way the save format fixes it:
// members in declaration order (from the record's Fields list), bool and int as JSON
// values, enumerations as their integers, lists as arrays, nested records as objects.
// A list that was never created is written as an empty array.
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflection/FieldTraits.h"

class SaveJsonWriter {
public:
    template <class T>
    static nlohmann::ordered_json Write(const T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (IsFieldOptional<T>::value) {
            return value ? Write(*value) : nlohmann::ordered_json::array();
        } else if constexpr (IsFieldVector<T>::value) {
            auto array = nlohmann::ordered_json::array();
            for (const auto& element : value) array.push_back(Write(element));
            return array;
        } else {
            auto object = nlohmann::ordered_json::object();
            auto member = [&](const char* name, const auto& field) { object[name] = Write(field); };
            // Fields is one list for reading and writing, so it is not const; writing
            // only reads through it.
            const_cast<T&>(value).Fields(member);
            return object;
        }
    }
};
