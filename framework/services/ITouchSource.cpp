// ITouchSource: out-of-line destructor so the interface has one home.
#include "framework/services/ITouchSource.h"

namespace Corvel {

ITouchSource::~ITouchSource() = default;

}  // namespace Corvel
