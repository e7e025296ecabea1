/*
 * Keeps problems in the order they were first found, with a set of the same three strings to
 * filter out repeats. Both other ways of adding go through the three-string Add, which keeps the
 * list and the set in step.
 */
#include "platform/content/ContentReport.h"

#include <ostream>

void ContentReport::Add(std::string file, std::string pointer, std::string message) {
    // The set takes copies, so the strings are still whole when they are moved into the list.
    if (!seen.emplace(file, pointer, message).second) return;
    problems.push_back({std::move(file), std::move(pointer), std::move(message)});
}

void ContentReport::Add(const ContentProblem& problem) {
    Add(problem.file, problem.pointer, problem.message);
}

void ContentReport::Append(const ContentReport& other) {
    for (const auto& p : other.problems) Add(p);
}

void ContentReport::Clear() {
    problems.clear();
    seen.clear();
}

std::string ContentReport::ToString() const {
    std::string out;
    for (const auto& p : problems) {
        out += p.ToString();
        out += '\n';
    }
    return out;
}

void ContentReport::Print(std::ostream& out) const {
    for (const auto& p : problems) out << p.ToString() << '\n';
}
