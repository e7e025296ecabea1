// AndroidVibration: holds the process's haptics backend, silent by default.
#include "framework/services/AndroidVibration.h"

#include "framework/services/NullHapticsBackend.h"

namespace Corvel {

namespace {
std::unique_ptr<IHapticsBackend>& Slot() {
    static std::unique_ptr<IHapticsBackend> backend = std::make_unique<NullHapticsBackend>();
    return backend;
}
}  // namespace

void AndroidVibration::SetBackend(std::unique_ptr<IHapticsBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<NullHapticsBackend>();
}

IHapticsBackend& AndroidVibration::Backend() {
    return *Slot();
}

}  // namespace Corvel
