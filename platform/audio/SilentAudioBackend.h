// SilentAudioBackend: a device that plays nothing, for headless runs, for tests and for a
// machine without sound. Every clip has ended as soon as it starts, so sources are handed
// back at once and their pools stay as small as they would with a real device.
#pragma once

#include "platform/audio/IAudioBackend.h"

class SilentAudioBackend : public IAudioBackend {
public:
    int CreateVoice() override { return nextVoice++; }
    void DestroyVoice(int) override {}
    void Play(int, const AudioClip&, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) override { return false; }
    void SetMuted(bool) override {}

private:
    int nextVoice = 0;
};
