/*
 * Ties clips, device and background loads to the engine. InstallAudio builds the service and
 * registers a loader and a per-frame system. Both ways of loading share the path lookup and the
 * clips_ cache, but LoadClip decodes at once while LoadClipInBackground queues the decoding in
 * loads_. Update advances the device and then polls that queue, which is when background clips
 * enter the cache.
 */
#include "AudioService.h"

#include <algorithm>
#include <cctype>

#include "AudioDecoder.h"
#include "internal/NullAudioDevice.h"
#include "internal/OpenAlAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

/// "Sounds/Button" -> "Button".
std::string ClipName(const std::string& resourcePath) {
    const size_t slash = resourcePath.rfind('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

/// "Sounds/Button" -> "sounds/Button".
std::string LowerCaseFolders(const std::string& resourcePath) {
    // Only the part before the last slash changes, so "UI/Sounds/Button" gives "ui/sounds/Button"
    // and a path without a slash stays as it is. The file name's case must match the content file.
    std::string path = resourcePath;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        std::transform(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(slash),
                       path.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path;
}

std::unique_ptr<AudioDevice> OpenDevice(AudioOutput output) {
    if (output == AudioOutput::Null) return std::make_unique<NullAudioDevice>();
    std::string error;
    if (auto device = OpenAlAudioDevice::Open(error)) {
        Log::Info("audio output: OpenAL, " + device->deviceName());
        return device;
    }
    // A missing device is not an error for the caller: the null device takes over, so players can
    // still be created.
    Log::Warn("no sound output (" + error + "); playing silently");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace

AudioService::AudioService(Engine& engine, std::unique_ptr<AudioDevice> device,
                           std::unique_ptr<DecodeWorker> worker)
    : engine_(engine), device_(std::move(device)), loads_(std::move(worker)) {}

std::string AudioService::FindContentFile(const std::string& resourcePath) const {
    const std::string base = LowerCaseFolders(resourcePath);
    // The order decides: when both files exist, the .ogg one wins.
    for (const char* extension : {".ogg", ".wav"})
        if (engine_.resources().ContentFileExists(base + extension)) return base + extension;
    return {};
}

std::shared_ptr<AudioClip> AudioService::LoadClip(const std::string& resourcePath) {
    // The key is the path as the caller wrote it, so two spellings of a folder name are cached
    // separately. Failures are not cached, and a later call tries again.
    if (auto cached = clips_.find(resourcePath); cached != clips_.end()) return cached->second;
    const std::string file = FindContentFile(resourcePath);
    if (file.empty()) return nullptr;
    const std::optional<std::string> bytes = engine_.resources().ReadContentFile(file);
    // A failed read turns into empty bytes, which the decoder reports as an error.
    ClipDecodeResult result = DecodeAudioClip(bytes.value_or(""), ClipName(resourcePath));
    if (!result.clip) {
        Log::Error("sound " + file + " cannot be used: " + result.error);
        return nullptr;
    }
    clips_[resourcePath] = result.clip;
    return result.clip;
}

std::shared_ptr<const AudioLoadRequest> AudioService::LoadClipInBackground(
    const std::string& resourcePath, AudioLoadQueue::Done done) {
    const long frame = engine_.time().frameCount;
    AudioLoadQueue::Work work;
    if (auto cached = clips_.find(resourcePath); cached != clips_.end()) {
        // A cached clip still goes through the queue, so the caller sees the same later completion
        // as for a fresh load.
        work = [clip = cached->second] { return ClipDecodeResult{clip, {}}; };
    } else if (const std::string file = FindContentFile(resourcePath); file.empty()) {
        work = [resourcePath] {
            return ClipDecodeResult{nullptr, "no sound file for " + resourcePath};
        };
    } else {
        // The file is read here, on the calling thread, because the work may use only what it
        // captured; just the decoding is deferred. The shared pointer keeps copies of the
        // std::function from copying the bytes.
        auto bytes =
            std::make_shared<std::string>(engine_.resources().ReadContentFile(file).value_or(""));
        work = [bytes, name = ClipName(resourcePath)] { return DecodeAudioClip(*bytes, name); };
    }
    // Runs only from loads_.Poll, which Update calls, so this service still exists when the
    // captured pointer is used.
    auto keep = [this, resourcePath, done = std::move(done)](const AudioLoadRequest& request) {
        if (request.clip()) {
            // Keeps a clip cached for the same path in the meantime; this request still holds its
            // own. Caching comes before done, so the callback can already get the clip through
            // LoadClip.
            clips_.try_emplace(resourcePath, request.clip());
        } else {
            Log::Error("sound " + resourcePath + " cannot be used: " + request.error());
        }
        if (done) done(request);
    };
    return loads_.Start(resourcePath, std::move(work), frame, std::move(keep));
}

void AudioService::Update() {
    device_->Update(engine_.time().unscaledDeltaTime);
    loads_.Poll(engine_.time().frameCount);
}

AudioService& InstallAudio(Engine& engine, const AudioSetup& setup) {
    if (AudioService* installed = engine.Service<AudioService>()) return *installed;
    std::unique_ptr<DecodeWorker> worker;
    if (setup.workerThread) {
        worker = std::make_unique<ThreadDecodeWorker>();
    } else {
        worker = std::make_unique<MainThreadDecodeWorker>();
    }
    auto service =
        std::make_shared<AudioService>(engine, OpenDevice(setup.output), std::move(worker));
    engine.Provide<AudioService>(service);
    // The loader and the system hold weak pointers, so neither keeps the service alive. Once it is
    // gone, the loader gives nullptr and the system does nothing.
    std::weak_ptr<AudioService> weak = service;
    engine.resources().RegisterLoader<AudioClip>([weak](Resources&, const std::string& path) {
        auto audio = weak.lock();
        return audio ? audio->LoadClip(path) : nullptr;
    });
    engine.AddSystem(FramePhase::Input, system_order::kAudio, [weak] {
        if (auto audio = weak.lock()) audio->Update();
    });
    return *service;
}

}  // namespace engine
