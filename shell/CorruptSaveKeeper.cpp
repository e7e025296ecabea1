/*
 * Passes the text to CorruptFileKeeper with this keeper's directory and stem, returning its result
 * unchanged.
 */
#include "shell/CorruptSaveKeeper.h"

#include "platform/store/CorruptFileKeeper.h"

std::optional<std::filesystem::path> CorruptSaveKeeper::Keep(std::string_view text,
                                                             std::string& error) const {
    return CorruptFileKeeper::KeepCopy(directory, kStem, text, error);
}
