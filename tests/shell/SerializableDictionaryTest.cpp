// The list-backed dictionary: duplicates, first-match lookups, the absent list.
#include <gtest/gtest.h>

#include "shell/SaveJsonWriter.h"
#include "shell/SerializableDictionary.h"

// Key 1 stands at positions 0 and 2, because Add does not look for an existing key. AddHash
// changes the first of them and keeps the count at 3; for the absent key 3 it appends instead.
TEST(SerializableDictionary, AddHashOverwritesTheFirstMatchAndKeepsTheCount) {
    SerializableDictionary<int, bool> d;
    d.Add(1, false);
    d.Add(2, false);
    d.Add(1, false);
    EXPECT_TRUE(d.AddHash(1, true));
    EXPECT_EQ(d.Count(), 3);
    std::vector<bool> valuesOfKey1;
    d.Foreach([&](SerializableElement<int, bool>& e) {
        if (e.key == 1) valuesOfKey1.push_back(e.value);
    });
    EXPECT_EQ(valuesOfKey1, (std::vector<bool>{true, false})) << "only the first key 1 changes";
    EXPECT_TRUE(d.AddHash(3, true));
    EXPECT_EQ(d.Count(), 4);
}

// Lookups and Remove take the first match from the front, so after one Remove(5) the same key
// finds "second".
TEST(SerializableDictionary, AddKeepsDuplicatesAndLookupsFindTheFirst) {
    SerializableDictionary<int, std::string> d;
    EXPECT_TRUE(d.Add(5, "first"));
    EXPECT_TRUE(d.Add(5, "second"));
    EXPECT_TRUE(d.Add(6, "first"));
    EXPECT_EQ(d.Count(), 3);
    ASSERT_NE(d.GetElement(5), nullptr);
    EXPECT_EQ(d.GetElement(5)->value, "first");
    // The explicit std::string selects the lookup by value; an int selects the one by key.
    ASSERT_NE(d.GetElement(std::string("first")), nullptr);
    EXPECT_EQ(d.GetElement(std::string("first"))->key, 5);
    EXPECT_EQ(d.GetElement(7), nullptr);
    EXPECT_TRUE(d.ContainsKey(6));
    EXPECT_TRUE(d.ContainsValue("second"));
    EXPECT_FALSE(d.ContainsValue("third"));

    EXPECT_TRUE(d.Remove(5));
    EXPECT_EQ(d.GetElement(5)->value, "second");
    EXPECT_FALSE(d.Remove(7));
    EXPECT_EQ(d.Count(), 2);
}

// With equal types the argument cannot tell the two lookups apart, so GetElement goes by key and
// the search by value has its own name: 10 is the key of the second element and the value of the
// first.
TEST(SerializableDictionary, SameKeyAndValueTypesLookUpByValueExplicitly) {
    SerializableDictionary<int, int> d;
    d.Add(1, 10);
    d.Add(10, 1);
    EXPECT_EQ(d.GetElement(10)->value, 1);
    EXPECT_EQ(d.GetElementByValue(10)->key, 1);
}

// An absent list and an empty one both count 0 and write the same text; only HasList tells them
// apart. Add creates the list, and Clear empties it without taking it away.
TEST(SerializableDictionary, AbsentListCountsZeroAndWritesAnEmptyArray) {
    SerializableDictionary<int, bool> d;
    EXPECT_FALSE(d.HasList());
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.Remove(1));
    EXPECT_EQ(d.GetElement(1), nullptr);
    d.Clear();
    EXPECT_FALSE(d.HasList()) << "Clear does not create the list";
    int calls = 0;
    d.Foreach([&](auto&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SaveJsonWriter::Write(d), R"({"elements":[]})");

    d.Add(1, true);
    d.Clear();
    EXPECT_TRUE(d.HasList());
    EXPECT_EQ(SaveJsonWriter::Write(d), R"({"elements":[]})");
}

// Each of the three visits appends an element. With the bound taken at the start, the walk ends
// after 0, 1 and 2 with 6 elements stored; a bound read anew each time would never be reached.
TEST(SerializableDictionary, ForeachWalksTheCountTakenAtTheStart) {
    SerializableDictionary<int, int> d;
    for (int i = 0; i < 3; ++i) d.Add(i, i);
    std::vector<int> visited;
    d.Foreach([&](SerializableElement<int, int>& e) {
        visited.push_back(e.key);
        d.Add(e.key + 100, 0);
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(d.Count(), 6);

    visited.clear();
    // Clearing on the first visit leaves fewer elements than the count taken at the start, so the
    // walk must also check how many are there now.
    d.Foreach([&](SerializableElement<int, int>& e) {
        visited.push_back(e.key);
        if (visited.size() == 1) d.Clear();
    });
    EXPECT_EQ(visited, (std::vector<int>{0})) << "a list emptied under the walk ends it";
}
