// ScreenShot: the keys are read every frame; a file name is only built when one is pressed.
#include "framework/services/ScreenShot.h"

#include "framework/services/DevelopmentKeys.h"
#include "framework/services/IScreenCapture.h"

namespace Corvel {

void ScreenShot::Update() {
    using Key = DevelopmentKeys::Key;
    if (!current || !DevelopmentKeys::GetKey(Key::LeftShift)) return;
    if (DevelopmentKeys::GetKeyDown(Key::S))
        current->CaptureAtEndOfFrame(std::filesystem::path(imageName + ".png"), false);
    if (DevelopmentKeys::GetKeyDown(Key::G)) StartRoutine(CaptureWithAlpha());
}

Routine ScreenShot::CaptureWithAlpha() {
    IScreenCapture* capture = current;
    if (!capture) co_return;
    // The capture takes this frame once it is drawn; the routine ends with the frame.
    capture->CaptureAtEndOfFrame(capture->DataFolder().string() + "/" + imageName + ".png", true);
    co_await NextFrame{};
}

}  // namespace Corvel
