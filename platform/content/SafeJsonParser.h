// SafeJsonParser: parses JSON text that comes from outside the program (saves, settings)
// without ever throwing or running out of stack. Nesting deeper than a limit is refused
// by a cheap scan before the real parse, so hostile input costs one pass over the text.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class SafeJsonParser {
public:
    static constexpr int kMaxDepth = 64;

    // True and `out` set on success; false with a readable `error` otherwise.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error,
                      int maxDepth = kMaxDepth);
    // True when arrays and objects nest deeper than maxDepth (strings are skipped).
    static bool NestsDeeperThan(std::string_view text, int maxDepth);
};
