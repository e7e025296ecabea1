// CorruptFileKeeper: puts damaged data aside instead of losing it. A damaged file or
// text is kept as "<stem>.corrupt-<time>.json" in a given directory, where a player or
// a developer can find it; the program then carries on with fresh data. A side file is
// whole or absent: a copy is written to a temporary file first and only then given its
// name, so a full disk leaves nothing behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CorruptFileKeeper {
public:
    // Writes `contents` to a new side file; its path, or nullopt with `error` set.
    // Its temporary file is "<directory>/<stem>.corrupt.tmp-XXXXXX" while it is written.
    static std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& directory,
                                                         std::string_view stem,
                                                         std::string_view contents,
                                                         std::string& error);
    // Renames `file` to a new side file in its own directory; never replaces one.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::string_view stem,
                                                          std::string& error);
    // "<stem>.corrupt-<UTC time>[-n].json"; n counts up from 2 on a clash.
    static std::string SideFileName(std::string_view stem, int attempt);
};
