// ContentReport: the problems found in authored content, each tied to a file and the
// JSON pointer of the value at fault. Loading adds to it and carries on, so one check
// lists everything that is wrong; the same problem found twice is kept once.
#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/content/ContentProblem.h"

class ContentReport {
public:
    void Add(std::string file, std::string pointer, std::string message);
    void Add(const ContentProblem& problem);
    void Append(const ContentReport& other);
    void Clear();

    const std::vector<ContentProblem>& Problems() const { return problems; }
    bool Empty() const { return problems.empty(); }
    std::size_t Count() const { return problems.size(); }

    // One problem per line, in the order they were found.
    std::string ToString() const;
    void Print(std::ostream& out) const;

private:
    std::vector<ContentProblem> problems;
    std::set<std::tuple<std::string, std::string, std::string>> seen;
};
