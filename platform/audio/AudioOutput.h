// AudioOutput: the one sound device of the process, as every audio source reaches it. It is
// the silent backend until a window run installs a real one, so nothing headless can make
// a sound by accident. Replacing the backend starts a new generation: voices taken from
// the old one are forgotten, never handed to the new one.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/IAudioBackend.h"

class AudioOutput {
public:
    AudioOutput() = delete;

    // nullptr puts the silent backend back. The new backend is told the mute state.
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    static IAudioBackend& Backend();
    static std::uint64_t Generation() { return generation; }

    static void SetMuted(bool muted);
    static bool Muted() { return muted; }
    static void ToggleMuted() { SetMuted(!muted); }

private:
    static inline std::uint64_t generation = 0;
    static inline bool muted = false;
};
