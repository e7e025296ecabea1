// The preference store interface through the memory backend, and the process-wide slot.
#include <gtest/gtest.h>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

// Exercises the memory backend, where Saved() shows what the last successful Save stored, apart
// from the live values, and then swaps stores in the slot behind Current(). That slot is shared by
// the whole process, so the second test ends by passing null rather than leaving its own store
// installed.
TEST(MemoryPreferenceStore, KeepsStringsAndReportsSaves) {
    MemoryPreferenceStore store;
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
    store.SetString("a", "1");
    store.SetString("a", "2");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a", "fallback"), "2");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.Saved().at("a"), "2");

    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    store.saveResult = false;
    EXPECT_FALSE(store.Save());
    // The refused save counts as well as the successful one.
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_EQ(store.Saved().count("a"), 1u) << "a failed save does not change what was stored";
}

TEST(PreferenceStore, CurrentIsAlwaysThereAndCanBeReplaced) {
    PreferenceStore::Current().SetString("early", "x");  // before anything is installed
    auto owned = std::make_unique<MemoryPreferenceStore>();
    // Taken before the move, because owned is null afterwards.
    auto* store = owned.get();
    PreferenceStore::SetCurrent(std::move(owned));
    EXPECT_EQ(&PreferenceStore::Current(), store);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("early"));
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_NE(&PreferenceStore::Current(), nullptr);
}
