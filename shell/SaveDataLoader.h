// SaveDataLoader: reads the progress record from the preference store so that damaged
// progress never stops the game. Whatever reads is used; the rest takes the values of a
// new record. Any damaged text is first kept aside (GameSave.corrupt-<time>.json in the
// data directory, or under a "GameSave.corrupt-<time>" key of the store itself when no
// directory was given or the file cannot be written) and the problem is told on stderr.
// A record is also bounded: what no game can have written (see kMaxFishermen and the
// fisherman levels below) is damage like a member of the wrong type.
#pragma once

#include <optional>
#include <string>

#include "shell/SaveData.h"

class CorruptSaveKeeper;
class PreferenceStore;

class SaveDataLoader {
public:
    // At most this many problems are listed on stderr; the rest are counted.
    static constexpr int kMaxListedProblems = 10;

    // The most fishermen a record may list. No real game comes near it: a shipped level
    // has at most 28 places at its fishing spots, the price of one more fisherman reaches
    // its cap of 1,000,000,000 (about half of the largest wallet) after some 130
    // purchases, and every merge makes one of two. The fishermen after the first 1,000
    // are damage and are not spawned, so a damaged or hand-made record cannot make a
    // start take minutes and gigabytes (each one costs a pooled entity and its scene
    // objects).
    static constexpr int kMaxFishermen = 1000;

    // A new record when the store has no such key. `fishermanLevels` is the number of
    // levels of the fisherman ladder (the character templates); a saved fisherman or a
    // stage of a negative level, or a fisherman of a level past the ladder, is damage.
    // A negative `fishermanLevels` means the ladder is not known and only negative levels
    // are checked.
    static SaveData Load(PreferenceStore& store, const std::string& key,
                         const CorruptSaveKeeper* keeper, int fishermanLevels = -1);

private:
    // Drops what is out of bounds from `result.data`, one damage line per kind.
    static void Bound(SaveData::ReadResult& result, int fishermanLevels);
    static std::optional<SaveData> CleanPreviousRecord(const PreferenceStore& store,
                                                       const std::string& key, int fishermanLevels);
    static std::string KeepAside(PreferenceStore& store, const std::string& key,
                                 const std::string& text, const CorruptSaveKeeper* keeper);
};
