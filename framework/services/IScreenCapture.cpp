// IScreenCapture: out-of-line destructor so the interface has one home.
#include "framework/services/IScreenCapture.h"

namespace Corvel {

IScreenCapture::~IScreenCapture() = default;

}  // namespace Corvel
