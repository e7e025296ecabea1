// JsonPointer: builds the RFC 6901 pointers that content problems carry
// ("/behaviours/0/components/2/characterType"), escaping '~' and '/' in member names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class JsonPointer {
public:
    JsonPointer() = delete;

    static std::string Member(std::string_view base, std::string_view name) {
        std::string out(base);
        out += '/';
        for (char c : name) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
        return out;
    }
    static std::string Index(std::string_view base, std::size_t index) {
        std::string out(base);
        out += '/';
        out += std::to_string(index);
        return out;
    }
};
