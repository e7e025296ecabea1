// OpenAlBackend: every call checks for a live context and a live voice first, so a game
// that outlives its device, or asks after a voice it gave back, is silent rather than
// broken.
#include "platform/openal/OpenAlBackend.h"

#include <al.h>
#include <alc.h>

#include "platform/audio/AudioClip.h"

namespace {

ALCdevice* Device(void* device) {
    return static_cast<ALCdevice*>(device);
}
ALCcontext* Context(void* context) {
    return static_cast<ALCcontext*>(context);
}

}  // namespace

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source. Both deletions need the context current, so it is released and destroyed only
    // afterwards, and the device closes last.
    if (context) {
        for (unsigned int source : sources)
            if (source) alDeleteSources(1, &source);
        for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Context(context));
    }
    if (device) alcCloseDevice(Device(device));
}

bool OpenAlBackend::Open(std::string& error) {
    device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device";
        return false;
    }
    context = alcCreateContext(Device(device), nullptr);
    if (!context || !alcMakeContextCurrent(Context(context))) {
        error = "the sound device gave no context";
        if (context) alcDestroyContext(Context(context));
        // Both handles go back to null on failure, so the destructor frees nothing twice and voice
        // calls see no context.
        context = nullptr;
        alcCloseDevice(Device(device));
        device = nullptr;
        return false;
    }
    alDistanceModel(AL_NONE);
    alGetError();
    return true;
}

// Zero covers a negative index, one past the end and a voice already given back; callers treat it
// as "do nothing".
unsigned int OpenAlBackend::Source(int voice) const {
    if (!context || voice < 0 || static_cast<std::size_t>(voice) >= sources.size()) return 0;
    return sources[static_cast<std::size_t>(voice)];
}

int OpenAlBackend::CreateVoice() {
    if (!context) return -1;
    // The error flag is sticky, so an older error is cleared first or it would be blamed on this
    // call.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return -1;
    // A position of zero relative to the listener keeps the sound centred wherever the listener
    // is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    sources.push_back(source);
    return static_cast<int>(sources.size()) - 1;
}

void OpenAlBackend::DestroyVoice(int voice) {
    ALuint source = Source(voice);
    if (!source) return;
    alDeleteSources(1, &source);
    // The slot is zeroed, not erased, so other voice numbers stay valid. Numbers are not reused:
    // with voices 0, 1 and 2, destroying 1 makes the next voice 3.
    sources[static_cast<std::size_t>(voice)] = 0;
}

// Uploads only when the clip's sample pointer or count differs from what was last sent; otherwise
// returns the cached name. Samples edited in place go unnoticed.
unsigned int OpenAlBackend::BufferFor(const AudioClip& clip) {
    const std::vector<std::int16_t>& samples = clip.Samples();
    Buffer& buffer = buffers[&clip];
    if (buffer.name && buffer.data == samples.data() && buffer.size == samples.size())
        return buffer.name;
    alGetError();
    if (!buffer.name) alGenBuffers(1, &buffer.name);
    alBufferData(buffer.name, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        // Forgetting the pointer makes the next call retry the upload, reusing the same buffer
        // name.
        buffer.data = nullptr;
        return 0;
    }
    buffer.data = samples.data();
    buffer.size = samples.size();
    return buffer.name;
}

void OpenAlBackend::Play(int voice, const AudioClip& clip, float volume, bool loop) {
    const ALuint source = Source(voice);
    if (!source || clip.Samples().empty()) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);  // a buffer is replaced only while unattached
    const ALuint buffer = BufferFor(clip);
    // After a failed upload the voice stays stopped with no buffer attached.
    if (!buffer) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
}

void OpenAlBackend::Stop(int voice) {
    if (const ALuint source = Source(voice)) alSourceStop(source);
}

void OpenAlBackend::SetVolume(int voice, float volume) {
    if (const ALuint source = Source(voice)) alSourcef(source, AL_GAIN, volume);
}

bool OpenAlBackend::IsPlaying(int voice) {
    const ALuint source = Source(voice);
    if (!source) return false;
    // Preset so that a failed query reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlBackend::SetMuted(bool muted) {
    // Listener gain scales the whole mix, so voices keep running and keep their own volumes while
    // muted.
    if (context) alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}
