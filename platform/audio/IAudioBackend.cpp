// IAudioBackend: the out-of-line destructor that anchors the interface.
#include "platform/audio/IAudioBackend.h"

IAudioBackend::~IAudioBackend() = default;
