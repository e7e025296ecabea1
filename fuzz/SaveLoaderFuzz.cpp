// Fuzzes the read path of saved progress: any text under "GameSave" loads without a
// fault, damaged text is kept aside byte for byte, and the record that comes out writes
// a text that reads back undamaged and writes again the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/MemoryPreferenceStore.h"
#include "shell/SaveData.h"
#include "shell/SaveDataLoader.h"

namespace {

const std::string Key = "GameSave";

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "save fuzz: %s\n  text: %s\n", what, text.c_str());
    std::abort();
}

// Finds a side copy by scanning the keys, so the check does not depend on the clock in a
// side key's name.
class WatchedStore : public MemoryPreferenceStore {
public:
    bool KeptAside(const std::string& text) const {
        for (const auto& [key, value] : Values())
            if (key.rfind(Key + ".corrupt-", 0) == 0 && value == text) return true;
        return false;
    }
};

// The loader tells every damaged record on stderr; that would drown the fuzzer's own
// output. Sanitizer reports write to the descriptor, not to this stream, so they stay.
SaveData LoadQuietly(WatchedStore& store) {
    static FILE* const quiet = std::fopen("/dev/null", "w");
    FILE* const loud = stderr;
    if (quiet) stderr = quiet;
    SaveData data = SaveDataLoader::Load(store, Key, nullptr);
    stderr = loud;
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const bool damaged = SaveData::FromJson(text).Damaged();

    WatchedStore store;
    store.SetString(Key, text);
    const SaveData loaded = LoadQuietly(store);

    if (damaged && !store.KeptAside(text)) Fail("damaged text not kept aside whole", text);
    if (store.GetString(Key) != text) Fail("loading changed the stored text", text);

    const std::string written = loaded.ToJson();
    SaveData::ReadResult again = SaveData::FromJson(written);
    if (again.Damaged()) Fail(("what was written reads as damaged: " + written).c_str(), text);
    if (again.data.ToJson() != written)
        Fail(("a second round trip differs: " + written).c_str(), text);
    return 0;
}
