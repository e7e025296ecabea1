// Singleton: the process-wide store that outlives scene loads. It holds the tuning asset
// ResourcesData and the player's progress record SaveData, which it keeps as one JSON
// text under "GameSave" in the preference store. Init is the first step of every boot;
// after a scene reload it finds the instance and leaves everything as it is.
// Progress is written once a frame: Save only notes that the record changed, and the
// engine's frame writer (WriteIfChanged) hands the whole record to storage at the end of
// the frame, so a catch that changes it three times is written once.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/time/Routine.h"
#include "shell/CorruptSaveKeeper.h"
#include "shell/SaveData.h"

class ResourcesData;

class Singleton {
public:
    static constexpr const char* ResourceDataPath = "ResourcesData";
    static constexpr const char* SaveDataPath = "GameSave";

    // The one store; empty until the first Init.
    static inline std::unique_ptr<Singleton> instance;
    // Where damaged progress is kept aside (the data directory); set by the app before
    // Init. Without it, damaged text is kept in the preference store under a side key.
    static inline std::optional<CorruptSaveKeeper> corruptSaveKeeper;

    // Empty when the tuning asset is missing or of another type; Init says so on stderr.
    ResourcesData* resourceData = nullptr;
    SaveData saveData;

    // Frame rate, component registry, tuning asset, progress record; at once if the
    // instance exists already. `levelCount` is the number of levels the game scene lists
    // (-1: not known): a saved level index outside them is damage.
    static Routine Init(int levelCount = -1);
    // Loads the tuning asset, waiting one frame when the load is not done at once.
    Routine Preload();
    // Notes that the record changed; the end of the frame writes it. False when there is
    // no record yet (nothing is noted then).
    static bool Save();
    // Serialises the whole record into the preference store and hands it to storage, when
    // a Save since the last write asked for it; the disk work happens elsewhere
    // (PreferenceStore::Flush waits for it). False when the store did not accept it.
    static bool WriteIfChanged();
    // Save and write at once, changed or not: a save command, a quit, a stop. False when
    // there is no record yet or the store did not accept it.
    static bool SaveNow();
    // Whether a change waits for the end of the frame.
    static bool HasUnwrittenChange() { return instance && instance->changed; }
    // Whether a record has been read: before that, a save would replace the stored
    // progress with an empty record.
    static bool HasRecord() { return instance && instance->recordLoaded; }
    // Writes handed to the store since the process started (at most one a frame, and one
    // for each SaveNow): a checker that reads the record back after every write watches
    // it change.
    static unsigned long SaveCount() { return saveCount; }

    // Back to a process that has not booted yet: the bot between its runs, and tests.
    static void Reset();

private:
    void LoadSave(int levelCount);

    bool recordLoaded = false;
    bool changed = false;  // since the last write
    static inline unsigned long saveCount = 0;
    // The text of the last save, kept so the next one writes into the same buffer.
    std::string saveText;
};
