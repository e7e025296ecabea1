/*
 * Reads whole numbers strictly and words the problems found. A failed read leaves the target value
 * as it was, puts the reason in lastError and returns false.
 */
#include "shell/SaveJsonReader.h"

#include <climits>
#include <cstdint>

// The unsigned test must come first, because the library counts unsigned numbers as integers too.
// Read as signed, 18446744073709551615 would become -1 and pass the range check. A number with a
// fraction part, even 3.0, matches neither test and fails.
bool SaveJsonReader::ReadInt(const nlohmann::json& json, int& value, const std::string& path) {
    if (json.is_number_unsigned()) {
        auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX))
            return Fail(path, "expected a whole number within the int range", json);
        value = static_cast<int>(number);
        return true;
    }
    if (json.is_number_integer()) {
        auto number = json.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX)
            return Fail(path, "expected a whole number within the int range", json);
        value = static_cast<int>(number);
        return true;
    }
    return Fail(path, "expected a whole number", json);
}

bool SaveJsonReader::Fail(const std::string& path, const char* expected,
                          const nlohmann::json& found) {
    // Short texts only: the damaged value itself may be huge.
    std::string shown = found.is_number() || found.is_boolean() || found.is_null()
                            ? found.dump()
                            : std::string("a ") + found.type_name();
    // Replaces the previous error, so a caller must take the text before the next failure.
    lastError = (path.empty() ? std::string("/") : path) + ": " + expected + ", found " + shown;
    return false;
}

bool SaveJsonReader::Fail(const std::string& path, const char* problem) {
    lastError = (path.empty() ? std::string("/") : path) + ": " + problem;
    return false;
}
