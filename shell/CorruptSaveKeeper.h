// CorruptSaveKeeper: keeps a damaged "GameSave" text beside the preference store as
// GameSave.corrupt-<time>.json in the data directory, so progress that could not be read
// is never thrown away; a player or developer can still recover it by hand.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CorruptSaveKeeper {
public:
    static constexpr const char* kStem = "GameSave";

    explicit CorruptSaveKeeper(std::filesystem::path directory) : directory(std::move(directory)) {}

    // The side file's path, or nullopt with `error` set.
    std::optional<std::filesystem::path> Keep(std::string_view text, std::string& error) const;
    const std::filesystem::path& Directory() const { return directory; }

private:
    std::filesystem::path directory;
};
