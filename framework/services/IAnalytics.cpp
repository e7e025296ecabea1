// IAnalytics: out-of-line destructor so the interface has one home.
#include "framework/services/IAnalytics.h"

namespace Corvel {

IAnalytics::~IAnalytics() = default;

}  // namespace Corvel
