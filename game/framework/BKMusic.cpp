/*
 * Plays background music, button sounds, effects and voices from one component that stays alive
 * across scene loads. Music and buttons each have a fixed source on this object; other sounds get
 * temporary objects from CreateSoundObject, which soundObjects remembers for later stopping,
 * pausing and volume changes. Name prefixes such as LoopSound_ and Voice_ decide which of those
 * calls touch an object. The coroutine variants load a clip in the background before they start
 * it, and voices chain themselves line after line.
 */
#include "game/framework/BKMusic.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WebPage.h"
#include "game/progress/SavedKeys.h"

namespace {

constexpr std::string_view kTempSoundsTag = "TempSounds";
constexpr std::string_view kMusicValueKey = SavedKey::MusicValue;
constexpr std::string_view kSoundValueKey = SavedKey::SoundValue;

// The class-wide instance, kept per engine run.
struct BKMusicClassState {
    engine::Ref<BKMusic> instance;
};

// Creates the state on first use and hands it to the engine, so a new engine run starts without an
// instance.
BKMusicClassState& StateOf(engine::Engine& engine) {
    if (auto* state = engine.Service<BKMusicClassState>()) return *state;
    auto state = std::make_shared<BKMusicClassState>();
    engine.Provide(state);
    return *state;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

float ClampVolume(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// Does not create the state, so the result is null without a current engine, before the first
// Awake and after the instance is destroyed. Callers must check it.
BKMusic* BKMusic::Instance() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    auto* state = engine::Engine::Current().Service<BKMusicClassState>();
    return state ? state->instance.get() : nullptr;
}

// ---- Lifecycle ------------------------------------------------------------------

void BKMusic::Awake() {
    BKMusicClassState& state = StateOf(engine());
    // A second copy removes its whole object and returns before it creates any sources; the first
    // instance stays in charge.
    if (state.instance && state.instance.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    state.instance = this;
    engine().DontDestroyOnLoad(&gameObject());
    engine().tags().AddTag(std::string(kTempSoundsTag));

    // A clip that is already assigned wins over the path.
    if (!bgmClip && !bgmClipPath_.empty())
        bgmClip = engine().resources().Load<engine::AudioClip>(bgmClipPath_);
    // An empty path still adds a null entry, so the numbers passed to PlaySound keep matching the
    // positions in the configured list.
    if (BtnClips.empty())
        for (const std::string& path : btnClipPaths_)
            BtnClips.push_back(path.empty() ? nullptr
                                            : engine().resources().Load<engine::AudioClip>(path));

    _bgmSource = gameObject().AddComponent<engine::AudioSource>();
    _bgmSource->playOnAwake = false;
    _bgmSource->SetLoop(true);
    _btnSource = gameObject().AddComponent<engine::AudioSource>();
    _btnSource->playOnAwake = false;

    engine::Settings& settings = engine().settings();
    // Saved volumes replace the field defaults only when their keys exist. They must be read
    // before the two SetVolume calls below.
    if (settings.HasKey(kMusicValueKey)) MusicValue = settings.GetFloat(kMusicValueKey);
    if (settings.HasKey(kSoundValueKey)) SoundValue = settings.GetFloat(kSoundValueKey);
    _bgmSource->SetVolume(MusicValue);
    _btnSource->SetVolume(SoundValue);
    audioUnlocked = true;
}

void BKMusic::OnDestroy() {
    // The check keeps a duplicate that Awake rejected from clearing the registration of the live
    // instance.
    if (auto* state = engine().Service<BKMusicClassState>(); state && state->instance.get() == this)
        state->instance = nullptr;
}

void BKMusic::VisitFields(engine::FieldVisitor& visitor) {
    // The names "bgmClip" and "BtnClips" bind to resource paths, not to clips. Awake turns the
    // paths into clips, so they must be filled in before it runs.
    visitor.Field("bgmClip", bgmClipPath_);
    visitor.Field("BtnClips", btnClipPaths_);
    visitor.Field("talkVoiceRes", talkVoiceRes);
}

// ---- Music and button sounds ----------------------------------------------------

void BKMusic::PlayMusic(const std::string& res) {
    engine::Log::Info("播放音乐");
    if (engine::platform::GetIsWebGL(engine())) {
        // In a page the decode would hold up the first frames: the track starts
        // once its background load is done.
        StartCoroutine(MusicAfterLoad(res));
        return;
    }
    Clip clip = engine().resources().Load<engine::AudioClip>(res);
    if (!clip) {
        engine::Log::Error("无法加载音乐资源: " + res);
        return;
    }
    // Replaced only after a successful load, so a missing resource leaves the previous track in
    // place.
    bgmClip = clip;
    PlayBackgroundMusic();
}

void BKMusic::PlayBackgroundMusic() {
    if (!bgmClip) {
        engine::Log::Warn("无法播放背景音乐：没有设置bgmClip");
        return;
    }
    _bgmSource->SetClip(bgmClip);
    _bgmSource->SetVolume(MusicValue);
    _bgmSource->SetMute(false);
    _bgmSource->Play();
    engine::Log::Info("播放背景音乐: " + bgmClip->name());
}

void BKMusic::PlaySound(int num) {
    // Covers a null slot as well as an index out of range, since Awake keeps empty entries in the
    // list.
    if (num < 0 || num >= static_cast<int>(BtnClips.size()) || !BtnClips[num]) {
        engine::Log::Warn("按钮音效索引无效或未设置: " + std::to_string(num));
        return;
    }
    // All button sounds share this one source, so a new one replaces the clip of the last.
    _btnSource->SetClip(BtnClips[num]);
    _btnSource->SetVolume(SoundValue);
    _btnSource->Play();
    engine::Log::Info("播放按钮音效: " + BtnClips[num]->name());
}

// ---- Temporary sound objects ------------------------------------------------------

engine::AudioSource* BKMusic::CreateSoundObject(const std::string& name, const Clip& clip,
                                                float volume, bool loop) {
    // The source is fully set up before Play and the object is then registered in soundObjects.
    // Its lifetime is up to the caller: one-shots schedule their own destruction, while loops stay
    // until they are stopped by name.
    engine::GameObject* object = engine().CreateGameObject(name);
    object->SetTag(std::string(kTempSoundsTag));
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->Play();
    soundObjects.emplace_back(object);
    return source;
}

void BKMusic::PlaySound(const std::string& res) {
    Clip clip = engine().resources().Load<engine::AudioClip>(res);
    if (!clip) {
        engine::Log::Error("无法加载音效资源: " + res);
        return;
    }
    engine::AudioSource* source = CreateSoundObject("SoundTemp_" + res, clip, SoundValue, false);
    // The margin lets the clip finish: a 2 second sound loses its object after 2.1 seconds. Its
    // entry in soundObjects then reads as null until PruneGoneSounds drops it.
    engine().Destroy(&source->gameObject(), clip->length() + 0.1f);
}

void BKMusic::PlayLoopingSound(const std::string& res) {
    Clip clip = engine().resources().Load<engine::AudioClip>(res);
    if (!clip) {
        engine::Log::Error("无法加载循环音效资源: " + res);
        return;
    }
    CreateSoundObject("LoopSound_" + res, clip, SoundValue, true);
}

void BKMusic::PlaySound1(const std::string& res) {
    // Ends in the same LoopSound_ name as PlayLoopingSound, so the same stop calls find it.
    StartCoroutine(LoopAfterLoad(res));
}

void BKMusic::PlaySound(const std::string& res, float desTime) {
    StartCoroutine(TimedAfterLoad(res, desTime));
}

namespace {
// A background load of `res` through the run's audio, or nullptr without audio.
std::shared_ptr<const engine::AudioLoadRequest> LoadInBackground(engine::Engine& engine,
                                                                 const std::string& res) {
    engine::AudioService* audio = engine.Service<engine::AudioService>();
    return audio ? audio->LoadClipInBackground(res) : nullptr;
}

// The wait for a background load. Routines await it as a named object, never as a
// temporary inside the co_await expression: g++ 12 destroys such temporaries twice.
engine::detail::WaitAwaiter LoadedAwaiter(
    const std::shared_ptr<const engine::AudioLoadRequest>& request) {
    // The predicate keeps its own shared pointer, so the request lives as long as the wait does.
    return engine::WaitUntil{[request] { return request->isDone(); }}.operator co_await();
}
}  // namespace

// The path is taken by value because the routine goes on after its caller has returned, when a
// reference could dangle. The other loading routines do the same.
engine::Routine BKMusic::LoopAfterLoad(std::string res) {
    auto request = LoadInBackground(engine(), res);
    if (request) {
        auto loaded = LoadedAwaiter(request);
        co_await loaded;
    }
    // A null request, meaning no audio service, skips the wait and ends in the same error as a
    // failed load.
    if (!request || !request->clip()) {
        engine::Log::Error("无法加载循环音效资源: " + res);
        co_return;
    }
    // SoundValue is read after the wait, so a change made during the load is respected.
    CreateSoundObject("LoopSound_" + res, request->clip(), SoundValue, true);
}

engine::Routine BKMusic::MusicAfterLoad(std::string res) {
    auto request = LoadInBackground(engine(), res);
    if (request) {
        auto loaded = LoadedAwaiter(request);
        co_await loaded;
    }
    if (!request || !request->clip()) {
        engine::Log::Error("无法加载音乐资源: " + res);
        co_return;
    }
    bgmClip = request->clip();
    PlayBackgroundMusic();
}

engine::Routine BKMusic::TimedAfterLoad(std::string res, float desTime) {
    auto request = LoadInBackground(engine(), res);
    if (request) {
        auto loaded = LoadedAwaiter(request);
        co_await loaded;
    }
    if (!request || !request->clip()) {
        engine::Log::Error("无法加载音效资源: " + res);
        co_return;
    }
    engine::AudioSource* source =
        CreateSoundObject("TimedSound_" + res, request->clip(), SoundValue, false);
    // The time counts from the start of playback, not from the call. With a desTime of 3, a 5
    // second clip is cut off after 3 seconds.
    engine().Destroy(&source->gameObject(), desTime);
}

void BKMusic::stopSound(const std::string& res) {
    const std::string name = "LoopSound_" + res;
    // The loop runs over a copy because Unregister erases from soundObjects.
    const auto snapshot = soundObjects;
    for (const auto& entry : snapshot) {
        engine::GameObject* object = entry.get();
        // Matches anywhere in the name and ends after the first hit, so "rain" can also stop
        // "LoopSound_rain_heavy".
        if (!object || object->name.find(name) == std::string::npos) continue;
        if (auto* source = object->GetComponent<engine::AudioSource>();
            source && source->isPlaying())
            source->Stop();
        engine().Destroy(object);
        Unregister(object);
        return;
    }
}

void BKMusic::stopSound1(const std::string& res) {
    const std::string name = "LoopSound_" + res;
    const auto snapshot = soundObjects;
    for (const auto& entry : snapshot) {
        engine::GameObject* object = entry.get();
        // Stricter than stopSound, since the name must end with the text: "rain" leaves
        // "LoopSound_rain_heavy" alone. It also goes on through the list and removes each match.
        if (!object || !EndsWith(object->name, name)) continue;
        if (auto* source = object->GetComponent<engine::AudioSource>();
            source && source->isPlaying())
            source->Stop();
        engine().Destroy(object);
        Unregister(object);
    }
}

void BKMusic::Unregister(const engine::GameObject* object) {
    std::erase_if(soundObjects, [object](const engine::Ref<engine::GameObject>& entry) {
        return entry.get() == object;
    });
}

void BKMusic::PruneGoneSounds() {
    // The volume methods call this first because their loops use the entries without a null test.
    std::erase_if(soundObjects,
                  [](const engine::Ref<engine::GameObject>& entry) { return !entry; });
}

// ---- Voices ------------------------------------------------------------------------

void BKMusic::PlayVoice() {
    StartCoroutine(VoiceLoop());
}

void BKMusic::PlayVoice(std::vector<Clip> audioClips) {
    StartCoroutine(ClipVoiceLoop(std::move(audioClips)));
}

engine::GameObject* BKMusic::StartVoiceLine(const std::string& name, const Clip& clip) {
    engine::GameObject* voice = &CreateSoundObject(name, clip, SoundValue, false)->gameObject();
    // While voices are stopped, a line still plays once and cleans up after itself; the null
    // result tells the calling loop not to continue the chain.
    if (isStopVoice) {
        engine().Destroy(voice, clip->length() + 0.1f);
        return nullptr;
    }
    return voice;
}

engine::Routine BKMusic::VoiceLoop() {
    if (talkVoiceRes.empty()) co_return;
    const std::string res =
        "Sounds/" + talkVoiceRes[engine().random().Range(0, static_cast<int>(talkVoiceRes.size()))];
    auto request = LoadInBackground(engine(), res);
    if (!request) co_return;
    auto loaded = LoadedAwaiter(request);
    co_await loaded;
    const Clip clip = request->clip();
    if (!clip) co_return;
    engine::Ref<engine::GameObject> voice = StartVoiceLine("Voice_" + res, clip);
    if (!voice) co_return;
    co_await engine::WaitForSeconds{clip->length()};
    // Each routine handles one line and starts a fresh one for the next, which picks its own
    // random entry.
    StartCoroutine(VoiceLoop());
    // The object may have been destroyed during the wait, hence the test. For a 2 second clip the
    // next line begins after 2 seconds and this object goes at about 4.1.
    if (voice) engine().Destroy(voice.get(), clip->length() + 0.1f);
}

engine::Routine BKMusic::ClipVoiceLoop(std::vector<Clip> audioClips) {
    if (audioClips.empty()) co_return;
    const Clip clip = audioClips[engine().random().Range(0, static_cast<int>(audioClips.size()))];
    // A null entry ends the chain, as an empty list does.
    if (!clip) co_return;
    engine::Ref<engine::GameObject> voice = StartVoiceLine("Voice_" + clip->name(), clip);
    if (!voice) co_return;
    co_await engine::WaitForSeconds{clip->length()};
    // The list moves on to the next routine; clip was copied out of it earlier and stays usable
    // below.
    StartCoroutine(ClipVoiceLoop(std::move(audioClips)));
    if (voice) engine().Destroy(voice.get(), clip->length() + 0.1f);
}

void BKMusic::ClaerVoice() {
    // Routines stop before the objects go, so a waiting voice loop cannot wake up and start
    // another line.
    StopAllCoroutines();
    isStopVoice = true;
    const auto snapshot = soundObjects;
    for (const auto& entry : snapshot) {
        engine::GameObject* object = entry.get();
        if (!object || !StartsWith(object->name, "Voice_")) continue;
        engine().Destroy(object);
        Unregister(object);
    }
}

// ---- Mute and volumes ------------------------------------------------------------------

void BKMusic::StopSounds() {
    // Sources are paused rather than stopped, so that Resume can continue them from the same
    // position.
    if (_bgmSource->isPlaying()) _bgmSource->Pause();
    if (_btnSource->isPlaying()) _btnSource->Pause();
    for (const auto& entry : soundObjects) {
        if (!entry) continue;
        if (auto* source = entry->GetComponent<engine::AudioSource>();
            source && source->isPlaying())
            source->Pause();
    }
    if (auto* audio = engine().Service<engine::AudioService>()) audio->SetListenerVolume(0.0f);
    // Only the values in memory become zero; the saved settings are not written here.
    SoundValue = 0.0f;
    MusicValue = 0.0f;
    ClaerVoice();
}

namespace {
// UnPause continues a paused source. If it is still silent after that, it was not paused, and Play
// starts it from the beginning. A source without a clip is left alone.
void Resume(engine::AudioSource& source) {
    if (source.isPlaying() || !source.clip()) return;
    source.UnPause();
    if (!source.isPlaying()) source.Play();
}
}  // namespace

void BKMusic::OpenSounds() {
    if (auto* audio = engine().Service<engine::AudioService>()) audio->SetListenerVolume(1.0f);
    Resume(*_bgmSource);
    for (const auto& entry : soundObjects) {
        if (!entry) continue;
        if (auto* source = entry->GetComponent<engine::AudioSource>()) Resume(*source);
    }
    RefreshVolumes();
}

void BKMusic::RefreshVolumes() {
    _bgmSource->SetVolume(MusicValue);
    _btnSource->SetVolume(SoundValue);
    PruneGoneSounds();
    for (const auto& entry : soundObjects) {
        if (StartsWith(entry->name, "Voice_")) continue;
        // Loops follow the music volume and one-shots the sound volume: with MusicValue 0.3 and
        // SoundValue 0.8, a LoopSound_ object gets 0.3 and a SoundTemp_ object 0.8.
        if (auto* source = entry->GetComponent<engine::AudioSource>())
            source->SetVolume(source->loop() ? MusicValue : SoundValue);
    }
}

void BKMusic::ChangeMusicValue(float value) {
    // Clamped before it is saved, so 1.4 is stored as 1.0.
    MusicValue = ClampVolume(value);
    engine().settings().SetFloat(kMusicValueKey, MusicValue);
    _bgmSource->SetVolume(MusicValue);
    PruneGoneSounds();
    for (const auto& entry : soundObjects) {
        // Needs both the name prefix and, below, a looping source; inactive objects keep their
        // volume.
        if (!entry->activeInHierarchy() || !StartsWith(entry->name, "LoopSound_")) continue;
        if (auto* source = entry->GetComponent<engine::AudioSource>(); source && source->loop())
            source->SetVolume(MusicValue);
    }
}

void BKMusic::ChangeSoundValue(float value) {
    SoundValue = ClampVolume(value);
    engine().settings().SetFloat(kSoundValueKey, SoundValue);
    _btnSource->SetVolume(SoundValue);
    PruneGoneSounds();
    for (const auto& entry : soundObjects) {
        if (StartsWith(entry->name, "Voice_")) continue;
        // Loops are left out here because ChangeMusicValue adjusts them.
        if (auto* source = entry->GetComponent<engine::AudioSource>(); source && !source->loop())
            source->SetVolume(SoundValue);
    }
    // Voices are ended rather than adjusted, which is why the loop above passes over them.
    ClaerVoice();
}
