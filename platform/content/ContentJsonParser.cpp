// ContentJsonParser: a recursive descent over plain JSON, bounded by the nesting limit.
#include "platform/content/ContentJsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using Json = ContentJsonParser::Json;
using Result = ContentJsonParser::Result;

// A single cursor, `at`, moves forward through the text. Each parsing method starts on the first
// character of its construct and on success leaves `at` just past it; on failure it returns false
// with the reason in `result`.
class Reader {
public:
    Reader(std::string_view text, int maxDepth)
        : at(text.data()), end(text.data() + text.size()), maxDepth(maxDepth) {}

    // Only white space may follow the one top-level value: "1 2" reads the 1, stops at the 2 and
    // is NotPlain.
    Result Document(Json& out) {
        if (!Value(out, 0)) return result;
        SkipSpace();
        return at == end ? Result::Ok : Result::NotPlain;
    }

private:
    void SkipSpace() {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) ++at;
    }

    bool Fail() {
        result = Result::NotPlain;
        return false;
    }

    // `depth` counts the arrays and objects around this value. With maxDepth 1, "[1]" passes
    // because its array is at depth 1, while the inner array of "[[1]]" is at depth 2 and gives
    // TooDeep.
    bool Value(Json& out, int depth) {
        SkipSpace();
        if (at == end) return Fail();
        switch (*at) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                return Literal("true", out, true);
            case 'f':
                return Literal("false", out, false);
            case 'n':
                return Literal("null", out, nullptr);
            // Any other character lands here too; Number rejects whatever does not begin with a
            // digit or a minus sign.
            default:
                return Number(out);
        }
    }

    template <class T>
    bool Literal(std::string_view word, Json& out, T value) {
        // The length is tested first so that the comparison cannot read past the end. What follows
        // the word is left to the caller: "truex" matches here and then fails on the x.
        if (static_cast<std::size_t>(end - at) < word.size() ||
            std::string_view(at, word.size()) != word)
            return Fail();
        at += word.size();
        out = value;
        return true;
    }

    // TooDeep has to reach Document unchanged, so a caller whose nested Value fails returns plain
    // false; calling Fail there would turn it into NotPlain.
    bool Deeper(int depth) {
        if (depth <= maxDepth) return true;
        result = Result::TooDeep;
        return false;
    }

    bool Object(Json& out, int depth) {
        if (!Deeper(depth)) return false;
        ++at;  // '{'
        out = Json::object();
        // Values are parsed straight into the object's own storage. The reference returned for a
        // key stays good during the nested parse, since that parse adds members only to its own
        // containers.
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (at != end && *at == '}') {
            ++at;
            return true;
        }
        std::string key;
        for (;;) {
            SkipSpace();
            if (at == end || *at != '"' || !String(key)) return Fail();
            SkipSpace();
            if (at == end || *at != ':') return Fail();
            ++at;
            // The library keeps a repeated key in its first place with its last value.
            if (!Value(members[key], depth)) return false;
            SkipSpace();
            if (at == end) return Fail();
            if (*at == ',') {
                // The next round insists on a quoted key, so a trailing comma as in {"a":1,} fails
                // at the brace.
                ++at;
                continue;
            }
            if (*at != '}') return Fail();
            ++at;
            return true;
        }
    }

    bool Array(Json& out, int depth) {
        if (!Deeper(depth)) return false;
        ++at;  // '['
        out = Json::array();
        auto& elements = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (at != end && *at == ']') {
            ++at;
            return true;
        }
        for (;;) {
            // The element is added first and filled in place. After a trailing comma, as in [1,],
            // the new element meets the bracket and Number fails on it.
            elements.emplace_back();
            if (!Value(elements.back(), depth)) return false;
            SkipSpace();
            if (at == end) return Fail();
            if (*at == ',') {
                ++at;
                continue;
            }
            if (*at != ']') return Fail();
            ++at;
            return true;
        }
    }

    // A string of printable ASCII with the simple escapes; \u and any other byte: NotPlain.
    bool String(std::string& out) {
        ++at;  // '"'
        out.clear();
        // `run` marks the start of characters not yet copied, so plain stretches are appended
        // whole. For a\nb the first stretch "a" is copied, then the newline, and "b" when the
        // closing quote is met.
        const char* run = at;
        for (; at != end; ++at) {
            // Where char is signed, bytes from 0x80 up would be negative and slip past the range
            // test below.
            const auto c = static_cast<unsigned char>(*at);
            if (c == '"') {
                out.append(run, at);
                ++at;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return Fail();
            if (c != '\\') continue;
            out.append(run, at);
            if (++at == end) return Fail();
            switch (*at) {
                case '"':
                case '\\':
                case '/':
                    out += *at;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return Fail();
            }
            // `at` is still on the escape letter and the loop steps over it, which is why an
            // escaped quote does not end the string.
            run = at + 1;
        }
        return Fail();
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // The JSON number grammar; integers as the library types them, falling back to a
    // double when they do not fit, as it does.
    bool Number(Json& out) {
        const char* start = at;
        const bool negative = at != end && *at == '-';
        if (negative) ++at;
        if (at == end || !Digit(*at)) return Fail();
        // A leading zero stands alone: "012" yields 0 and leaves "12", which the caller then
        // rejects.
        if (*at == '0')
            ++at;
        else
            while (at != end && Digit(*at)) ++at;
        bool integer = true;
        if (at != end && *at == '.') {
            // A fraction or an exponent makes the number a double even when its value is whole, as
            // with 1.0 or 1e2.
            integer = false;
            if (++at == end || !Digit(*at)) return Fail();
            while (at != end && Digit(*at)) ++at;
        }
        if (at != end && (*at == 'e' || *at == 'E')) {
            integer = false;
            ++at;
            if (at != end && (*at == '+' || *at == '-')) ++at;
            if (at == end || !Digit(*at)) return Fail();
            while (at != end && Digit(*at)) ++at;
        }
        // Negative integers become signed and all others unsigned 64-bit values.
        // 18446744073709551615 still fits as unsigned; one more, or anything below
        // -9223372036854775808, goes on to the double conversion.
        if (integer) {
            if (negative) {
                std::int64_t value = 0;
                if (std::from_chars(start, at, value).ec == std::errc()) {
                    out = value;
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                if (std::from_chars(start, at, value).ec == std::errc()) {
                    out = value;
                    return true;
                }
            }
        }
        double value = 0.0;
        // Out of range either way (overflow or underflow): the library decides.
        if (std::from_chars(start, at, value).ec != std::errc() || !std::isfinite(value))
            return Fail();
        out = value;
        return true;
    }

    // These point into the caller's text, which is not copied and need not end in a null
    // character, so `at` is compared with `end` before it is read.
    const char* at;
    const char* end;
    int maxDepth;
    Result result = Result::NotPlain;
};

}  // namespace

ContentJsonParser::Result ContentJsonParser::Parse(std::string_view text, int maxDepth, Json& out) {
    return Reader(text, maxDepth).Document(out);
}
