// IHapticsBackend: out-of-line destructor so the interface has one home.
#include "framework/services/IHapticsBackend.h"

namespace Corvel {

IHapticsBackend::~IHapticsBackend() = default;

}  // namespace Corvel
