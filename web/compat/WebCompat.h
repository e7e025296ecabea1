// WebCompat: what emscripten 3.1.6's C++ library and libc lack and the game's code uses,
// given to every file of the browser build ahead of its own includes (the toolchain file
// passes -include). Its libc++ has no floating-point to_chars/from_chars; here they are
// written over printf and strtod with the same results for the forms the game uses: the
// shortest text that reads back as the same value, plain or scientific. Its libc has no
// renameat2; the page is the only writer of its files, so a check before the rename is as
// good as the kernel's flag.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace WebCompat {

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, const char* format, int fewest,
                              int most) {
    char text[64];
    int length = 0;
    for (int digits = fewest; digits <= most; ++digits) {
        length = std::snprintf(text, sizeof text, format, digits, static_cast<double>(value));
        if (static_cast<T>(std::strtod(text, nullptr)) == value || std::isnan(value)) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

}  // namespace WebCompat

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    return WebCompat::Shortest(first, last, value, "%.*g", 1, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return WebCompat::Shortest(first, last, value, "%.*g", 1, 17);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    if (format == chars_format::scientific)
        return WebCompat::Shortest(first, last, value, "%.*e", 0, 8);
    if (format == chars_format::fixed)
        return WebCompat::Shortest(first, last, value, "%.*f", 0, 60);
    return to_chars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    if (format == chars_format::scientific)
        return WebCompat::Shortest(first, last, value, "%.*e", 0, 16);
    if (format == chars_format::fixed)
        return WebCompat::Shortest(first, last, value, "%.*f", 0, 60);
    return to_chars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    char text[128];
    const std::size_t length = static_cast<std::size_t>(last - first);
    if (length == 0 || length >= sizeof text || *first == ' ' || *first == '+')
        return {first, errc::invalid_argument};
    std::memcpy(text, first, length);
    text[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text, &end);
    if (end == text) return {first, errc::invalid_argument};
    const char* stop = first + (end - text);
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}

}  // namespace std

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
inline int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    struct stat there;
    if ((flags & RENAME_NOREPLACE) && ::fstatat(toDir, to, &there, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(fromDir, from, toDir, to);
}
#endif
