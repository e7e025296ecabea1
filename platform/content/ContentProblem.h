// ContentProblem: one thing wrong in authored content, tied to the file and the JSON
// pointer of the value at fault so a designer can go straight to it.
#pragma once

#include <string>

struct ContentProblem {
    std::string file;     // as shown to the designer: "content/templates/Fisherman1.json"
    std::string pointer;  // "" is the whole document
    std::string message;

    // "<file>:<json-pointer>: <message>"
    std::string ToString() const { return file + ":" + pointer + ": " + message; }
    bool operator==(const ContentProblem&) const = default;
};
