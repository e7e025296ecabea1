/*
 * Parses JSON text into the library's document while checking two things the caller wants known:
 * nesting depth and member names given twice in one object. Both public parse methods go through
 * ParseWatching, which scans the raw text for depth, then runs the library's SAX parser with a
 * handler that passes each event on to the library's own DOM builder. The handler keeps a stack
 * with one frame per open object or array, from which it spells the JSON pointer of a repeated
 * name. Failures come back as false with a message in `error`.
 */
#include "platform/content/SafeJsonParser.h"

#include <unordered_set>

namespace {

using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the document as the library's own parser does, and watches the member names of
// every open object. `repeated` null: the first repeat stops the parse.
class RepeatWatchingSax {
public:
    // With `true` the DOM builder throws on a parse error, so a false result from the parse can
    // only come from a repeated name.
    RepeatWatchingSax(Json& out, std::vector<std::string>* repeated)
        : dom(out, true), repeated(repeated) {}

    std::string firstRepeat;  // set when a repeat stopped the parse

    bool null() { return Value() && dom.null(); }
    bool boolean(bool value) { return Value() && dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) {
        return Value() && dom.number_integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Value() && dom.number_unsigned(value);
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Value() && dom.number_float(value, text);
    }
    bool string(Json::string_t& value) { return Value() && dom.string(value); }
    bool binary(Json::binary_t& value) { return Value() && dom.binary(value); }
    bool start_object(std::size_t length) {
        if (!Value()) return false;
        // Pushed after Value(), so that an object inside an array is counted in the array's frame
        // and not in its own.
        frames.push_back({true, {}, {}, 0});
        return dom.start_object(length);
    }
    bool key(Json::string_t& name) {
        Frame& frame = frames.back();
        frame.token = SafeJsonParser::PointerToken(name);
        // Names arrive with their JSON escapes decoded, so two spellings of one name count as a
        // repeat.
        if (!frame.names.insert(name).second) {
            if (!repeated) {
                firstRepeat = Pointer();
                return false;
            }
            // A name given three times is listed twice; the parse goes on and the last value stays
            // in the document.
            repeated->push_back(Pointer());
        }
        return dom.key(name);
    }
    bool end_object() {
        frames.pop_back();
        return dom.end_object();
    }
    bool start_array(std::size_t length) {
        if (!Value()) return false;
        frames.push_back({false, {}, {}, 0});
        return dom.start_array(length);
    }
    bool end_array() {
        frames.pop_back();
        return dom.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        return dom.parse_error(position, token, error);
    }

private:
    struct Frame {
        bool object;
        std::unordered_set<std::string> names;
        std::string token;  // of the member or element being read
        std::size_t count;  // elements begun, in an array
    };

    // A value begins: in an array it is the next element.
    bool Value() {
        if (!frames.empty() && !frames.back().object)
            frames.back().token = std::to_string(frames.back().count++);
        return true;
    }
    // For {"a":[{"b":1,"b":2}]} the frames hold "a", "0" and "b" at the second "b", which gives
    // "/a/0/b".
    std::string Pointer() const {
        std::string pointer;
        for (const Frame& frame : frames) pointer += "/" + frame.token;
        return pointer;
    }

    DomParser dom;
    std::vector<std::string>* repeated;
    std::vector<Frame> frames;
};

bool ParseWatching(std::string_view text, Json& out, std::string& error,
                   std::vector<std::string>* repeated, int maxDepth) {
    if (SafeJsonParser::NestsDeeperThan(text, maxDepth)) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    try {
        // Parsing into a local document leaves `out` untouched on every failure.
        Json document;
        RepeatWatchingSax sax(document, repeated);
        if (!Json::sax_parse(text.begin(), text.end(), &sax)) {
            error = "the member " + sax.firstRepeat + " is given twice";
            return false;
        }
        out = std::move(document);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The library reports bad input by exception; it stops here.
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string_view what = e.what();
        // The npos test matters: npos + 2 would wrap to 1 and cut off the first character.
        if (auto end = what.find("] "); what.rfind("[json.exception.", 0) == 0 && end != what.npos)
            what.remove_prefix(end + 2);
        error = what;
        return false;
    }
}

}  // namespace

// Counts brackets outside strings without checking that they match, which is left to the parser.
// With maxDepth 2, "[[1]]" passes and the third bracket of "[[[" returns true.
bool SafeJsonParser::NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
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
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool SafeJsonParser::Parse(std::string_view text, nlohmann::json& out, std::string& error,
                           int maxDepth) {
    return ParseWatching(text, out, error, nullptr, maxDepth);
}

bool SafeJsonParser::ParseListingRepeats(std::string_view text, nlohmann::json& out,
                                         std::string& error, std::vector<std::string>& repeated,
                                         int maxDepth) {
    // Cleared first, so pointers from an earlier call never mix in; after a syntax error the list
    // keeps the repeats found before it.
    repeated.clear();
    return ParseWatching(text, out, error, &repeated, maxDepth);
}

std::string SafeJsonParser::PointerToken(std::string_view key) {
    std::string token;
    token.reserve(key.size());
    // One pass maps each character once, so a '~' just written is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token += c;
    }
    return token;
}
