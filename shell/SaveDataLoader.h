// SaveDataLoader: reads the progress record from the preference store so that damaged
// progress never stops the game. Whatever reads is used; the rest takes the values of a
// new record. Any damaged text is first kept aside (GameSave.corrupt-<time>.json in the
// data directory, or under a "GameSave.corrupt-<time>" key of the store itself when no
// directory was given or the file cannot be written) and the problem is told on stderr.
// A record is also bounded: what no game can have written (see kMaxFishermen and Load
// below) is damage like a member of the wrong type, and takes the nearest sound value.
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

    // What the content allows a record to hold; -1 where it is not known.
    struct Bounds {
        int fishermanLevels = -1;  // levels of the fisherman ladder (the character templates)
        int levels = -1;           // levels the game scene lists
    };

    // A new record when the store has no such key. A value no game can have written
    // (negative money, purchase counts, stage levels, catch or haul counts; a level or a
    // fisherman's level outside its list; a fisherman at a spot the record itself has
    // locked) is damage of that field: it takes the nearest value a game can hold.
    static SaveData Load(PreferenceStore& store, const std::string& key,
                         const CorruptSaveKeeper* keeper, const Bounds& bounds);
    // Nothing known of the content: only what no content allows is damage.
    static SaveData Load(PreferenceStore& store, const std::string& key,
                         const CorruptSaveKeeper* keeper);

private:
    // Brings what is out of bounds in `result.data` back within them, one damage line per
    // field.
    static void Bound(SaveData::ReadResult& result, const Bounds& bounds);
    static void BoundFishermen(SaveData::ReadResult& result, int fishermanLevels);
    static std::optional<SaveData> CleanPreviousRecord(const PreferenceStore& store,
                                                       const std::string& key,
                                                       const Bounds& bounds);
    static std::string KeepAside(PreferenceStore& store, const std::string& key,
                                 const std::string& text, const CorruptSaveKeeper* keeper);
};
