// SerializableElement: one key-value pair of a SerializableDictionary, a plain record
// so the save writer can store it as {"key": ..., "value": ...}.
#pragma once

#include <utility>

template <class TKey, class TValue>
class SerializableElement {
public:
    TKey key{};
    TValue value{};

    SerializableElement() = default;
    SerializableElement(TKey key, TValue value) : key(std::move(key)), value(std::move(value)) {}

    bool operator==(const SerializableElement&) const = default;

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("value", value);
    }
};
