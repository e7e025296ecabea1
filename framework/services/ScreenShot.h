// ScreenShot: a development tool placed on the game scene. Shift+S writes the screen to
// `imageName`.png beside the running program; Shift+G writes it with its alpha channel to
// the app's data folder, through a routine that waits for the frame to be drawn. Without a
// capture (a phone, a headless run) it does nothing.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

namespace Corvel {

class IScreenCapture;

class ScreenShot : public Behaviour {
public:
    ScreenShot() = default;
    ScreenShot(const ScreenShot&) = default;

    std::string imageName;

    template <class V>
    void Fields(V& v) {
        v("imageName", imageName);
    }

    // The engine's capture; not owned. nullptr: there is no screen to capture.
    static void SetCapture(IScreenCapture* capture) { current = capture; }
    static IScreenCapture* Capture() { return current; }

private:
    void Update() override;
    Routine CaptureWithAlpha();

    static inline IScreenCapture* current = nullptr;
};

}  // namespace Corvel
