// SaveJsonWriter: turns a save record into JSON the way the save format fixes it:
// members in declaration order (from the record's Fields list), bool and int as JSON
// values, enumerations as their integers, lists as arrays, nested records as objects,
// one line without spaces. A list that was never created is written as an empty array.
//
// It appends text straight to a string rather than building a document first: the game
// saves after every catch, and writing into a buffer kept from the last save costs no
// allocation once the buffer is as long as the record. Member names are the record's
// own identifiers, so they need no escaping.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/reflection/FieldKind.h"

class SaveJsonWriter {
public:
    // `value` as JSON text, appended to `out`.
    template <class T>
    static void Append(const T& value, std::string& out) {
        FieldKind::VisitWith<SaveJsonWriter>(value, out);
    }
    template <class T>
    static std::string Write(const T& value) {
        std::string out;
        Append(value, out);
        return out;
    }

private:
    friend struct FieldKind;

    // One handler per kind of field a save record holds.
    static void On(FieldKind::Bool, bool value, std::string& out) {
        out += value ? "true" : "false";
    }
    template <class T>
    static void On(FieldKind::Integer, const T& value, std::string& out) {
        static_assert(std::is_same_v<T, int>, "save records hold int numbers");
        Number(value, out);
    }
    template <class T>
    static void On(FieldKind::Enum, const T& value, std::string& out) {
        Number(static_cast<std::underlying_type_t<T>>(value), out);
    }
    template <class V>
    static void On(FieldKind::Optional, const std::optional<V>& value, std::string& out) {
        if (value)
            Append(*value, out);
        else
            out += "[]";
    }
    template <class E>
    static void On(FieldKind::List, const std::vector<E>& value, std::string& out) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            Append(value[i], out);
        }
        out += ']';
    }
    static void On(FieldKind::BoolList, const std::vector<bool>& value, std::string& out) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            out += value[i] ? "true" : "false";
        }
        out += ']';
    }
    template <class Record>
    static void On(FieldKind::Record, const Record& value, std::string& out) {
        out += '{';
        bool first = true;
        auto member = [&](const char* name, const auto& field) {
            if (!first) out += ',';
            first = false;
            out += '"';
            out += name;
            out += "\":";
            Append(field, out);
        };
        // Fields is one list for reading and writing, so it is not const; writing
        // only reads through it.
        const_cast<Record&>(value).Fields(member);
        out += '}';
    }

    template <class N>
    static void Number(N value, std::string& out) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    }
};
