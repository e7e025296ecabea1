// UIEvent: the callbacks of a UI widget (a button's click, press, release). Listeners are
// added at run time by the game, so a copied widget (Instantiate) starts with none: the
// copy's owners add their own. A listener may add or remove listeners while the event
// runs; the run calls the listeners as they were when it began.
#pragma once

#include <functional>
#include <vector>

class UIEvent {
public:
    using Listener = std::function<void()>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) = delete;

    // Returns a handle for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int handle);
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }
    void Invoke();

private:
    struct Entry {
        int handle;
        Listener call;
    };
    std::vector<Entry> listeners;
    int nextHandle = 1;
};
