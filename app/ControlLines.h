// ControlLines: cuts the control interface's input into command lines, each bounded. A line
// longer than the bound is never held whole: its first bytes are kept for the refusal and
// the rest is read and dropped up to its line break, so a front end that sends an endless
// line costs the bound and no more.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class ControlLines {
public:
    // Fills up to `size` bytes of `buffer`: how many it gave, 0 at the end of input, or a
    // negative number to stop reading at once (a stop signal), dropping a part line.
    using Source = std::function<long(char* buffer, std::size_t size)>;

    ControlLines(Source source, std::size_t maxBytes);

    // The next line without its line break ("\n" or "\r\n"); false at the end of input or
    // at a stop. A line longer than maxBytes comes back as its first maxBytes + 1 bytes, so
    // that it still reads as too long.
    bool Next(std::string& line);

private:
    // Moves the line ending at `end` (the '\n', or pending.size()) into `line`.
    void TakeLine(std::size_t end, std::string& line);

    Source source;
    std::size_t maxBytes;
    std::string pending;      // bytes read but not yet handed out
    std::size_t scanned = 0;  // how much of `pending` holds no '\n'
    bool skipping = false;    // inside a too-long line whose head is handed out already
    bool atEnd = false;
};
