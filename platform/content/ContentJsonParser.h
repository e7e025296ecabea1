// ContentJsonParser: parses a content file's text into the loader's JSON in one pass,
// counting nesting as it goes. Content is read at every start, so this is the boot's
// largest cost; the library's parser, general and exact about errors, is about twice as
// slow. This one takes only plain, valid JSON (ASCII text, simple escapes, numbers the
// library would keep) and says NotPlain for anything else: the caller then hands the
// text to the library, whose result and error message stand. What it does parse gives
// the same document the library would: member order, the last of duplicate keys, and
// signed, unsigned and floating numbers as the library types them.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

class ContentJsonParser {
public:
    using Json = nlohmann::ordered_json;

    enum class Result { Ok, TooDeep, NotPlain };

    // Ok with `out` set; TooDeep when arrays and objects nest deeper than maxDepth;
    // NotPlain when the text is not valid or not plain (`out` is then unspecified).
    static Result Parse(std::string_view text, int maxDepth, Json& out);
};
