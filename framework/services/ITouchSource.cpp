#include "framework/services/ITouchSource.h"

namespace Corvel {

ITouchSource::~ITouchSource() = default;

}  // namespace Corvel
