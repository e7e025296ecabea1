/*
 * Measures nesting in one pass over the text and hands only text within the limit to the library's
 * parser, turning its exceptions into an error string. The scan only counts brackets; whether they
 * match is left to the parser.
 */
#include "platform/content/SafeJsonParser.h"

bool SafeJsonParser::NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // An escaped quote does not end the string, so in "\"[" the bracket is still text and
            // is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[" passes and the third opening bracket stops the scan.
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool SafeJsonParser::Parse(std::string_view text, nlohmann::json& out, std::string& error,
                           int maxDepth) {
    if (NestsDeeperThan(text, maxDepth)) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The library reports bad input by exception; it stops here.
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string_view what = e.what();
        if (auto end = what.find("] "); what.rfind("[json.exception.", 0) == 0 && end != what.npos)
            what.remove_prefix(end + 2);
        // The view points into the exception's own text, so it is copied before the handler ends.
        error = what;
        return false;
    }
}
