// Singleton: the process-wide store that outlives scene loads. It holds the tuning asset
// ResourcesData and the player's progress record SaveData, which it keeps as one JSON
// text under "GameSave" in the preference store. Init is the first step of every boot;
// after a scene reload it finds the instance and leaves everything as it is.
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
    // Serialises the whole record into the preference store and hands it to storage;
    // the disk work happens elsewhere (PreferenceStore::Flush waits for it). False when
    // there is no record yet or the store did not accept it.
    static bool Save();
    // Whether a record has been read: before that, a save would replace the stored
    // progress with an empty record.
    static bool HasRecord() { return instance && instance->recordLoaded; }
    // Saves handed to the store since the process started: a checker that reads the
    // record back after every save watches it change.
    static unsigned long SaveCount() { return saveCount; }

    // Back to a process that has not booted yet (tests).
    static void ResetForTests();

private:
    void LoadSave(int levelCount);

    bool recordLoaded = false;
    static inline unsigned long saveCount = 0;
    // The text of the last save, kept so the next one writes into the same buffer.
    std::string saveText;
};
