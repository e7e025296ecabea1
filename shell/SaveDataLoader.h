// SaveDataLoader: reads the progress record from the preference store so that damaged
// progress never stops the game. Whatever reads is used; the rest takes the values of a
// new record. Any damaged text is first kept aside (GameSave.corrupt-<time>.json in the
// data directory, or under a "GameSave.corrupt-<time>" key of the store itself when no
// directory was given or the file cannot be written) and the problem is told on stderr.
#pragma once

#include <string>

#include "shell/SaveData.h"

class CorruptSaveKeeper;
class PreferenceStore;

class SaveDataLoader {
public:
    // At most this many problems are listed on stderr; the rest are counted.
    static constexpr int kMaxListedProblems = 10;

    // A new record when the store has no such key.
    static SaveData Load(PreferenceStore& store, const std::string& key,
                         const CorruptSaveKeeper* keeper);

private:
    static std::string KeepAside(PreferenceStore& store, const std::string& key,
                                 const std::string& text, const CorruptSaveKeeper* keeper);
};
