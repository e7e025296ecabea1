// IAudioBackend: the sound device in its own terms: voices that each play one clip at a
// time, at a volume, once or looping, and a master mute. A desktop build plugs in its
// device here; headless runs and tests use a backend that plays nothing or one that records.
#pragma once

class AudioClip;

class IAudioBackend {
public:
    virtual ~IAudioBackend();

    // A new voice, or -1 when the device has none left.
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    // Starts the clip from its beginning, replacing whatever the voice was playing.
    virtual void Play(int voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // False once a clip played once has reached its end.
    virtual bool IsPlaying(int voice) = 0;
    virtual void SetMuted(bool muted) = 0;
};
