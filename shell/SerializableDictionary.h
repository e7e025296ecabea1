// SerializableDictionary: a map kept as a list of key-value elements, so the save record
// can be written as plain JSON ({"elements": [{"key": k, "value": v}, ...]}). Every
// operation is a linear scan in list order; duplicate keys are allowed and the first one
// wins. The list does not exist until the first Add or AddHash; it is written as an empty
// array until then.
//
// Element pointers (GetElement) stay valid until the dictionary is next changed.
#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/SerializableElement.h"

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Element = SerializableElement<TKey, TValue>;

    void Clear() {
        if (elements) elements->clear();
    }
    int Count() const { return elements ? static_cast<int>(elements->size()) : 0; }
    // Whether the list has been created (an empty list still counts).
    bool HasList() const { return elements.has_value(); }

    bool Add(const TKey& key, const TValue& value) {
        List().emplace_back(key, value);
        return true;
    }
    bool AddHash(const TKey& key, const TValue& value) {
        if (Element* found = GetElement(key))
            found->value = value;
        else
            List().emplace_back(key, value);
        return true;
    }
    bool Remove(const TKey& key) {
        if (!elements) return false;
        for (auto it = elements->begin(); it != elements->end(); ++it) {
            if (it->key == key) {
                elements->erase(it);
                return true;
            }
        }
        return false;
    }

    Element* GetElement(const TKey& key) {
        return Find([&](const Element& e) { return e.key == key; });
    }
    const Element* GetElement(const TKey& key) const {
        return const_cast<SerializableDictionary*>(this)->GetElement(key);
    }
    // By value; with equal key and value types only GetElementByValue can say it.
    Element* GetElement(const TValue& value) requires(!std::is_same_v<TKey, TValue>) {
        return GetElementByValue(value);
    }
    const Element* GetElement(const TValue& value) const requires(!std::is_same_v<TKey, TValue>) {
        return GetElementByValue(value);
    }
    Element* GetElementByValue(const TValue& value) {
        return Find([&](const Element& e) { return e.value == value; });
    }
    const Element* GetElementByValue(const TValue& value) const {
        return const_cast<SerializableDictionary*>(this)->GetElementByValue(value);
    }

    bool ContainsKey(const TKey& key) const { return GetElement(key) != nullptr; }
    bool ContainsValue(const TValue& value) const { return GetElementByValue(value) != nullptr; }

    // Calls back with each element in list order, over the count taken at the start:
    // elements added meanwhile are not visited, and the walk stops early if the list
    // shrinks under it.
    template <class Callback>
    void Foreach(Callback&& callback) {
        const std::size_t count = elements ? elements->size() : 0;
        for (std::size_t i = 0; i < count && i < elements->size(); ++i) callback((*elements)[i]);
    }

    template <class V>
    void Fields(V& v) {
        v("elements", elements);
    }

private:
    std::vector<Element>& List() {
        if (!elements) elements.emplace();
        return *elements;
    }
    template <class Predicate>
    Element* Find(Predicate&& matches) {
        if (!elements) return nullptr;
        for (auto& e : *elements)
            if (matches(e)) return &e;
        return nullptr;
    }

    std::optional<std::vector<Element>> elements;
};
