#include "platform/store/MemoryPreferenceStore.h"

bool MemoryPreferenceStore::Save() {
    ++saveCount;
    if (saveResult) saved = Values();
    return saveResult;
}
