// ControlLines on a small bound: where lines break, what a too-long line comes back as, and
// that the rest of it is read and dropped rather than kept.
#include "app/ControlLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// `text` in chunks of at most `chunk` bytes.
ControlLines::Source FromText(const std::string& text, std::size_t chunk) {
    return [text, chunk, at = std::size_t{0}](char* buffer, std::size_t size) mutable -> long {
        const std::size_t n = std::min({size, chunk, text.size() - at});
        std::copy_n(text.data() + at, n, buffer);
        at += n;
        return static_cast<long>(n);
    };
}

std::vector<std::string> AllLines(ControlLines& lines) {
    std::vector<std::string> all;
    for (std::string line; lines.Next(line);) all.push_back(line);
    return all;
}

TEST(ControlLines, BreaksLinesAndCutsTooLongOnesToTheBoundAndOneByte) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"plain lines", "a\nbc\n\nd", {"a", "bc", "", "d"}},
        {"CRLF breaks", "a\r\nb\r\n", {"a", "b"}},
        {"exactly the bound",
         "12345678\n12345678\r\n12345678",
         {"12345678", "12345678", "12345678"}},
        {"one byte over", "123456789\nok\n", {"123456789", "ok"}},
        {"one byte over, CRLF", "123456789\r\nok\n", {"123456789", "ok"}},
        {"one over at the end", "123456789", {"123456789"}},
        {"far over", std::string(1000, 'x') + "\nok\n", {"xxxxxxxxx", "ok"}},
        {"far over with a CR inside",
         "12345678\r" + std::string(50, 'y') + "\nok",
         {"12345678\r", "ok"}},
        {"far over at the end", std::string(1000, 'x'), {"xxxxxxxxx"}},
        {"empty input", "", {}},
    };
    for (const Case& c : cases)
        for (std::size_t chunk : {1u, 3u, 4096u}) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            ControlLines lines(FromText(c.text, chunk), 8);
            EXPECT_EQ(AllLines(lines), c.lines);
        }
}

// A line of 50 MB with no break until its end: one head, and never more than a little
// above the bound asked of the source at once or held.
TEST(ControlLines, AnEndlessLineIsNeverHeld) {
    constexpr std::size_t bound = 1024;
    std::size_t given = 0, largestAsk = 0;
    const std::size_t total = 50u << 20;
    ControlLines lines(
        [&](char* buffer, std::size_t size) -> long {
            largestAsk = std::max(largestAsk, size);
            if (given == total) return 0;
            const std::size_t n = std::min(size, total - given);
            std::fill_n(buffer, n, '[');
            if (given + n == total) buffer[n - 1] = '\n';
            given += n;
            return static_cast<long>(n);
        },
        bound);
    std::string line;
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(line, std::string(bound + 1, '['));
    EXPECT_FALSE(lines.Next(line));
    EXPECT_EQ(given, total);
    EXPECT_LE(largestAsk, 64u * 1024);
}

TEST(ControlLines, AStopFromTheSourceDropsAPartLine) {
    bool first = true;
    ControlLines lines(
        [&](char* buffer, std::size_t) -> long {
            if (!first) return -1;
            first = false;
            std::copy_n("ok\npart", 7, buffer);
            return 7;
        },
        8);
    EXPECT_EQ(AllLines(lines), std::vector<std::string>{"ok"});
}

}  // namespace
