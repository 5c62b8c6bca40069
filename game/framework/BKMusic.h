#pragma once
// BKMusic: all sound the game plays on the device — one music track, one-shot
// effects by resource path, looping and timed effects, and a random voice loop.
// Every effect except the two fixed players lives in a temporary sound object
// (tag "TempSounds") that the manager names after what it plays, registers in
// soundObjects and destroys when it is done or stopped:
//
//   "SoundTemp_"  + path   one-shot PlaySound(res); gone clip length + 0.1 s after it starts
//   "LoopSound_"  + path   PlayLoopingSound / PlaySound1; gone by stopSound / stopSound1
//   "TimedSound_" + path   PlaySound(res, desTime); gone after desTime
//   "Voice_" + "Sounds/" + line (or clip name)   voice loops; gone after the line or by ClaerVoice
//
// Volumes 0..1 are kept under the saved keys "MusicValue" and "SoundValue"
// (written without an explicit save, read once on creation). The first BKMusic
// of a run survives scene loads; later copies destroy their object on creation.
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class BKMusic final : public engine::Component {
    ENGINE_COMPONENT(BKMusic)

public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    /// The live manager of the current run, or nullptr.
    static BKMusic* Instance();

    Clip bgmClip;                                 // the current music track
    std::vector<Clip> BtnClips;                   // button sounds by index; an entry may be empty
    float SoundValue = 1.0f;                      // sound volume 0..1
    float MusicValue = 1.0f;                      // music volume 0..1
    engine::Ref<engine::AudioSource> _bgmSource;  // music: looping, 2D
    engine::Ref<engine::AudioSource> _btnSource;  // button sounds, 2D
    std::vector<std::string> talkVoiceRes;        // voice lines, relative to "Sounds/"
    bool isStopVoice = false;   // once true, voice loops end after their current line
    bool audioUnlocked = true;  // set on creation; not read
    std::queue<std::function<void()>> audioQueue;               // not used
    std::vector<engine::Ref<engine::GameObject>> soundObjects;  // every temporary sound object

    /// Loops the track at the music volume; in a web page once its background load is done.
    void PlayMusic(const std::string& res);
    void PlayBackgroundMusic();
    void PlaySound(int num);
    /// The one-shot effect the rest of the game plays ("Sounds/Button").
    void PlaySound(const std::string& res);
    void PlayLoopingSound(const std::string& res);
    /// PlayLoopingSound with the clip loaded in the background.
    void PlaySound1(const std::string& res);
    /// Stops and removes the first loop whose name contains "LoopSound_" + res.
    void stopSound(const std::string& res);
    /// Stops and removes every loop whose name ends with "LoopSound_" + res.
    void stopSound1(const std::string& res);
    /// An effect loaded in the background and cut after desTime seconds (game time).
    void PlaySound(const std::string& res, float desTime);
    void PlayVoice();
    void PlayVoice(std::vector<Clip> audioClips);
    /// Ends every routine of the manager (voice loops and pending loads) and every voice.
    void ClaerVoice();
    /// Mutes everything (volumes 0 in memory, listener volume 0).
    void StopSounds();
    /// Listener volume 1, resumes every player, then applies the volumes in memory.
    void OpenSounds();
    void ChangeMusicValue(float value);
    void ChangeSoundValue(float value);

    /// "bgmClip" (a resource path), "BtnClips" (resource paths), "talkVoiceRes".
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// A new registered sound object playing `clip` at `volume`.
    engine::AudioSource* CreateSoundObject(const std::string& name, const Clip& clip, float volume,
                                           bool loop);
    void RefreshVolumes();
    void PruneGoneSounds();
    void Unregister(const engine::GameObject* object);
    engine::Routine MusicAfterLoad(std::string res);
    engine::Routine LoopAfterLoad(std::string res);
    engine::Routine TimedAfterLoad(std::string res, float desTime);
    engine::Routine VoiceLoop();
    engine::Routine ClipVoiceLoop(std::vector<Clip> audioClips);
    /// Steps 3 to 5 of a voice line; returns the object, or nullptr when the loop ends here.
    engine::GameObject* StartVoiceLine(const std::string& name, const Clip& clip);

    std::string bgmClipPath_;
    std::vector<std::string> btnClipPaths_;
};
