/*
 * Plays clips by giving each player its own OpenAL source and each clip in use one buffer. Open
 * makes the device and context and hands them to a shared Context, which also keeps the sources
 * and the buffers with their user counts. Setting a clip on a player takes a buffer from there and
 * lets the old one go; the last user deletes it. Players may outlive the device object: its
 * destructor closes the Context, and from then on the usable() test in each player keeps them from
 * touching OpenAL.
 */
#include "engine/audio/internal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {

struct OpenAlAudioDevice::Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool open = true;  // false once the device object is gone; players then fall silent
    std::unordered_set<ALuint> sources;

    struct Buffer {
        ALuint name = 0;
        int users = 0;
    };
    // Keyed by address, so a clip must stay alive while it has an entry; each player's bufferClip_
    // sees to that.
    std::unordered_map<const AudioClip*, Buffer> buffers;

    /// The buffer holding `clip`, made on first use. 0 if OpenAL refused it.
    ALuint AcquireBuffer(const AudioClip& clip) {
        Buffer& buffer = buffers[&clip];
        // Only the first user uploads. A refused clip keeps its count with name 0, so later users
        // get 0 without another try until all have released it.
        if (buffer.users++ > 0) return buffer.name;
        // Clears an older error, so the check below speaks only for these calls.
        alGetError();
        alGenBuffers(1, &buffer.name);
        const std::span<const int16_t> samples = clip.samples();
        alBufferData(buffer.name, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip.sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Log::Warn("OpenAL could not take the sound \"" + clip.name() +
                      "\"; it will not be heard");
            alDeleteBuffers(1, &buffer.name);
            buffer.name = 0;
        }
        return buffer.name;
    }

    void ReleaseBuffer(const AudioClip& clip) {
        auto found = buffers.find(&clip);
        if (found == buffers.end() || --found->second.users > 0) return;
        if (found->second.name != 0) alDeleteBuffers(1, &found->second.name);
        buffers.erase(found);
    }

    /// Frees every source and buffer and closes the output; players left
    /// behind see `open` false and do nothing from then on.
    void Close() {
        if (!open) return;
        open = false;
        // Sources go before buffers, because OpenAL will not delete a buffer that is still
        // attached to one.
        for (ALuint source : sources) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        for (auto& [clip, buffer] : buffers)
            if (buffer.name != 0) alDeleteBuffers(1, &buffer.name);
        sources.clear();
        buffers.clear();
        // A context has to stop being current before it can be destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
};

class OpenAlAudioDevice::Player final : public AudioPlayer {
public:
    explicit Player(std::shared_ptr<Context> context) : context_(std::move(context)) {
        alGetError();
        alGenSources(1, &source_);
        if (alGetError() != AL_NO_ERROR) {
            source_ = 0;
            Log::Warn("OpenAL has no sound source left; a player stays silent");
            return;
        }
        context_->sources.insert(source_);
        // Fixed at the listener's own position and without rolloff, so distance never changes the
        // volume.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
        ApplyGain();
        ApplyLoop();
    }

    ~Player() override {
        if (!usable()) return;
        DetachBuffer();
        context_->sources.erase(source_);
        alDeleteSources(1, &source_);
    }

    void Play() override {
        if (!usable() || bufferClip_ == nullptr) return;
        // alSourcePlay would resume a paused source, which is what UnPause wants; the rewind makes
        // Play begin at 0.
        alSourceRewind(source_);
        alSourcePlay(source_);
    }
    void Pause() override {
        if (usable() && State() == AL_PLAYING) alSourcePause(source_);
    }
    void UnPause() override {
        if (usable() && State() == AL_PAUSED) alSourcePlay(source_);
    }
    void Stop() override {
        if (usable()) alSourceRewind(source_);
    }
    bool isPlaying() const override { return usable() && State() == AL_PLAYING; }
    float time() const override {
        if (!usable()) return 0.0f;
        const ALint state = State();
        // A clip that ran out reports 0, like one that was stopped.
        if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
        ALfloat seconds = 0.0f;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

protected:
    void ApplyClip() override {
        if (!usable()) return;
        // Releases the old buffer first; setting the same clip again may therefore upload it anew
        // if this was its only user.
        DetachBuffer();
        if (!clip()) return;
        const ALuint buffer = context_->AcquireBuffer(*clip());
        // Kept even when the buffer is 0, so DetachBuffer gives back the use that AcquireBuffer
        // counted.
        bufferClip_ = clip();
        if (buffer != 0) alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    }
    void ApplyGain() override {
        if (usable()) alSourcef(source_, AL_GAIN, gain());
    }
    void ApplyLoop() override {
        if (usable()) alSourcei(source_, AL_LOOPING, loop() ? AL_TRUE : AL_FALSE);
    }

private:
    // False when no source could be had or the device is closed; either way the source name must
    // not be used.
    bool usable() const { return source_ != 0 && context_->open; }
    ALint State() const {
        ALint state = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state;
    }
    void DetachBuffer() {
        // The buffer of a playing or paused source cannot be changed, so the source goes back to
        // its initial state first.
        alSourceRewind(source_);
        alSourcei(source_, AL_BUFFER, 0);
        if (bufferClip_) context_->ReleaseBuffer(*bufferClip_);
        bufferClip_.reset();
    }

    std::shared_ptr<Context> context_;
    ALuint source_ = 0;
    std::shared_ptr<const AudioClip> bufferClip_;  // the clip whose buffer the source holds
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        error = "no OpenAL output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        error = "the OpenAL context could not be created (ALC error " +
                std::to_string(alcGetError(device)) + ")";
        // Both failures end here; only the second leaves a context to destroy.
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    alDistanceModel(AL_NONE);
    auto shared = std::make_shared<Context>();
    shared->device = device;
    shared->context = context;
    // The full name ("No Output" for OpenAL Soft's null driver) needs the
    // enumerate-all extension; the plain specifier may be a generic name.
    const bool fullNames = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    const ALCchar* name =
        alcGetString(device, fullNames ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<OpenAlAudioDevice>(
        new OpenAlAudioDevice(std::move(shared), name ? name : ""));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::shared_ptr<Context> context, std::string deviceName)
    : context_(std::move(context)), deviceName_(std::move(deviceName)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    context_->Close();
}

std::unique_ptr<AudioPlayer> OpenAlAudioDevice::CreatePlayer() {
    return std::make_unique<Player>(context_);
}

void OpenAlAudioDevice::ApplyListenerVolume() {
    alListenerf(AL_GAIN, listenerVolume());
}

}  // namespace engine
