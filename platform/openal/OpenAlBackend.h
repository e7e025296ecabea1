// OpenAlBackend: the sound device of the desktop game, through OpenAL Soft. Each voice is
// an OpenAL source; a clip's samples go to an OpenAL buffer the first time it is played
// and stay there. Sounds are heard from the middle (not placed in space): the camera
// looks down from far away, and everything the game plays is feedback for the player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/IAudioBackend.h"

class OpenAlBackend : public IAudioBackend {
public:
    OpenAlBackend() = default;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;
    ~OpenAlBackend() override;

    // Opens the default device. False with the reason (no device, no context).
    bool Open(std::string& error);

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) override;
    void SetMuted(bool muted) override;

private:
    struct Buffer {
        unsigned int name = 0;
        const std::int16_t* data = nullptr;  // what was uploaded, to notice a new clip at
        std::size_t size = 0;                // an old clip's address
    };
    // The OpenAL source of a live voice, or 0.
    unsigned int Source(int voice) const;
    unsigned int BufferFor(const AudioClip& clip);

    // ALCdevice and ALCcontext, whose declarations differ between OpenAL versions.
    void* device = nullptr;
    void* context = nullptr;
    std::vector<unsigned int> sources;  // by voice; 0 once given back
    std::unordered_map<const AudioClip*, Buffer> buffers;
};
