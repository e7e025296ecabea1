// AudioOutput: holds the installed backend, or the silent one.
#include "platform/audio/AudioOutput.h"

#include "platform/audio/SilentAudioBackend.h"

namespace {

// A function-local static, so the silent backend exists from the first use, whichever code asks
// first.
std::unique_ptr<IAudioBackend>& Installed() {
    static std::unique_ptr<IAudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}

}  // namespace

void AudioOutput::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // Voice numbers of two devices can coincide, so AudioSource compares this count before using a
    // number it holds.
    ++generation;
    Installed()->SetMuted(muted);
}

IAudioBackend& AudioOutput::Backend() {
    return *Installed();
}

void AudioOutput::SetMuted(bool value) {
    muted = value;
    Installed()->SetMuted(muted);
}
