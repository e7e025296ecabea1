// ControlLines: a chunk at a time into `pending`, which never grows much past the bound.
#include "app/ControlLines.h"

#include <algorithm>

namespace {
constexpr std::size_t ChunkBytes = 64 * 1024;
}

ControlLines::ControlLines(Source source, std::size_t maxBytes)
    : source(std::move(source)), maxBytes(maxBytes) {}

void ControlLines::TakeLine(std::size_t end, std::string& line) {
    std::size_t length = end;
    if (length > 0 && pending[length - 1] == '\r') --length;
    line.assign(pending, 0, std::min(length, maxBytes + 1));
    pending.erase(0, std::min(end + 1, pending.size()));
    scanned = 0;
}

bool ControlLines::Next(std::string& line) {
    for (;;) {
        const auto newline = pending.find('\n', scanned);
        if (skipping) {
            // The rest of a refused line: dropped as it comes, up to its line break.
            scanned = 0;
            if (newline != std::string::npos) {
                pending.erase(0, newline + 1);
                skipping = false;
                continue;
            }
            pending.clear();
            if (atEnd) return false;
        } else if (newline != std::string::npos) {
            TakeLine(newline, line);
            return true;
        } else if (pending.size() > maxBytes + 1) {
            // Longer than the bound even if a "\r" ends it: hand out the head, skip the rest.
            line.assign(pending, 0, maxBytes + 1);
            pending.clear();
            scanned = 0;
            skipping = true;
            return true;
        } else if (atEnd) {
            if (pending.empty()) return false;
            TakeLine(pending.size(), line);
            return true;
        } else {
            scanned = pending.size();
        }
        // Never read past what the bound could still need.
        const std::size_t room =
            skipping ? ChunkBytes : std::min(ChunkBytes, maxBytes + 2 - pending.size());
        const std::size_t had = pending.size();
        pending.resize(had + room);
        const long got = source(pending.data() + had, room);
        pending.resize(had + static_cast<std::size_t>(std::max(got, 0L)));
        if (got < 0) return false;
        if (got == 0) atEnd = true;
    }
}
