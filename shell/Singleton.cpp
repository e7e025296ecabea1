/*
 * Boots the one store and moves the progress record between memory and the preference store. Init
 * loads the tuning asset before the record, because one of the record's bounds is counted from
 * that asset. Afterwards Save only raises a flag, which WriteIfChanged lowers as it serialises the
 * record.
 */
#include "shell/Singleton.h"

#include <cstdio>

#include "framework/ECSDefinition.h"
#include "game/model/ResourcesData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/SaveDataLoader.h"

Routine Singleton::Init(int levelCount) {
    // The instance exists before Preload suspends, so a second Init during that wait also ends
    // here, with HasRecord still false.
    if (instance) co_return;
    Time::targetFrameRate = 60;
    instance = std::make_unique<Singleton>();
    // Captures nothing and tests for an instance on each call, so a call after Reset does no harm.
    Engine::SetFrameWriter([] { WriteIfChanged(); });
    Corvel::ECSDefinition::Init();
    co_await instance->Preload();
    instance->LoadSave(levelCount);
}

Routine Singleton::Preload() {
    AssetRequest request = AssetDatabase::LoadAsync(ResourceDataPath);
    if (!request.isDone()) co_await NextFrame{};
    // Null both for a missing asset and for one of another type.
    resourceData = dynamic_cast<ResourcesData*>(request.asset());
    if (!resourceData)
        std::fprintf(stderr,
                     "The tuning asset \"%s\" is missing or is not a ResourcesData; the game "
                     "cannot run without it.\n",
                     ResourceDataPath);
}

void Singleton::LoadSave(int levelCount) {
    SaveDataLoader::Bounds bounds;
    bounds.fishermanLevels =
        resourceData ? static_cast<int>(resourceData->characterPrefabs.size()) : -1;
    bounds.levels = levelCount;
    saveData = SaveDataLoader::Load(PreferenceStore::Current(), SaveDataPath,
                                    corruptSaveKeeper ? &*corruptSaveKeeper : nullptr, bounds);
    recordLoaded = true;
}

bool Singleton::Save() {
    if (!HasRecord()) return false;
    instance->changed = true;
    return true;
}

bool Singleton::WriteIfChanged() {
    if (!HasUnwrittenChange()) return true;
    // Written or refused, the change is taken: a failed disk write is retried by the
    // store with the next one, and a quit writes again whatever happened.
    instance->changed = false;
    auto& store = PreferenceStore::Current();
    instance->saveData.WriteJson(instance->saveText);
    store.SetString(SaveDataPath, instance->saveText);
    ++saveCount;
    return store.Save();
}

// Save raises the flag first, so WriteIfChanged cannot return early; without a record, && stops
// before its "nothing to write" true.
bool Singleton::SaveNow() {
    return Save() && WriteIfChanged();
}

// A change not yet written is dropped, and saveCount keeps counting.
void Singleton::Reset() {
    instance.reset();
    corruptSaveKeeper.reset();
}
