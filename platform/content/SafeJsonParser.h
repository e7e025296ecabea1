// SafeJsonParser: parses JSON text that comes from outside the program (saves, settings)
// without ever throwing or running out of stack. Nesting deeper than a limit is refused
// by a cheap scan before the real parse, so hostile input costs one pass over the text.
// An object that names a member twice is damage, not a choice to make silently: which of
// the two a writer meant cannot be told.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class SafeJsonParser {
public:
    static constexpr int kMaxDepth = 64;

    // True and `out` set on success; false with a readable `error` otherwise. A member
    // given twice in one object fails the parse.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error,
                      int maxDepth = kMaxDepth);
    // As Parse, but members given twice do not fail it: the JSON pointer of each repeat is
    // listed in `repeated` (in text order) and `out` holds the last of them, so the caller
    // can say what was repeated and decide what to keep.
    static bool ParseListingRepeats(std::string_view text, nlohmann::json& out, std::string& error,
                                    std::vector<std::string>& repeated, int maxDepth = kMaxDepth);
    // True when arrays and objects nest deeper than maxDepth (strings are skipped).
    static bool NestsDeeperThan(std::string_view text, int maxDepth);
    // `key` as one reference token of a JSON pointer ("~" and "/" escaped).
    static std::string PointerToken(std::string_view key);
};
