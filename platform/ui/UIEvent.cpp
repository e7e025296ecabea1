// UIEvent: invoking works on a copy, so listeners may change the list (or destroy the
// widget's callbacks) while it runs.
#include "platform/ui/UIEvent.h"

#include <algorithm>

int UIEvent::AddListener(Listener listener) {
    int handle = nextHandle++;
    listeners.push_back({handle, std::move(listener)});
    return handle;
}

void UIEvent::RemoveListener(int handle) {
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [handle](const Entry& e) { return e.handle == handle; }),
                    listeners.end());
}

void UIEvent::Invoke() {
    if (listeners.empty()) return;
    std::vector<Entry> snapshot = listeners;
    for (auto& e : snapshot)
        if (e.call) e.call();
}
