// CorruptFileKeeper: puts damaged data aside instead of losing it. A damaged file or
// text is kept as "<stem>.corrupt-<time>.json" in a given directory, where a player or
// a developer can find it; the program then carries on with fresh data.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CorruptFileKeeper {
public:
    // Writes `contents` to a new side file; its path, or nullopt with `error` set.
    static std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& directory,
                                                         std::string_view stem,
                                                         std::string_view contents,
                                                         std::string& error);
    // Renames `file` to a new side file in its own directory.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                          std::string_view stem,
                                                          std::string& error);
    // "<stem>.corrupt-<UTC time>[-n].json"; n counts up from 2 on a clash.
    static std::string SideFileName(std::string_view stem, int attempt);
};
