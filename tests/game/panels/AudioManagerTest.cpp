// BKMusic: the two players, temporary sound objects, volumes and their keys,
// mute and unmute, loops following the music volume, the voice loop and
// ClaerVoice, and the log lines of missing resources.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/BKMusic.h"

namespace {

// Checks BKMusic on an engine with null audio output, using short WAV files that are written to
// disk for each test. The fixture creates the files, points the resources at them and installs
// audio before a test creates its manager. Tests then call the manager, step time in frames of
// 1/60 s and read the outcome from its two sources, the objects tagged "TempSounds", the settings
// and the captured log. Some sounds exist as soon as the call returns, while others load in the
// background and need a few frames first.
constexpr double kFrame = 1.0 / 60.0;

/// A mono 16-bit WAV of `seconds` at 1000 Hz.
std::string Wav(float seconds) {
    // 0.5 s gives 500 samples, so 1000 bytes of data and a file of 1044 bytes with its header.
    const uint32_t samples = static_cast<uint32_t>(seconds * 1000.0f);
    std::string out;
    // WAV numbers are little-endian. Writing byte by byte keeps that order on any host.
    auto u16 = [&out](uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    // Low half first: 1000 is 0x03E8 and becomes E8 03 00 00.
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    // Length of the format fields that follow, from the PCM tag to the bits per sample: 2 + 2 + 4
    // + 4 + 2 + 2.
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(1000);  // Hz
    u32(2000);  // bytes per second
    // Bytes per sample frame, one channel of 2 bytes, and then the bits per sample. Together with
    // the rate they must agree with the 2000 bytes per second above.
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(100);
    return out;
}

class AudioManager : public ::testing::Test {
protected:
    AudioManager() {
        // Many tests provoke error lines on purpose; they are checked through LogCapture and need
        // not fill the test output.
        engine::Log::SetStderrEnabled(false);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per suite and test, so tests do not delete each other's files. Parameterized
        // names contain slashes and become nested folders, which create_directories also makes.
        root = std::filesystem::path(::testing::TempDir()) / "bkmusic" / test->test_suite_name() /
               test->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "sounds");
        for (auto [name, seconds] :
             {std::pair{"Beep", 0.5f}, {"Hum", 2.0f}, {"BGM", 3.0f}, {"Line", 1.0f}})
            std::ofstream(root / "sounds" / (std::string(name) + ".wav"), std::ios::binary)
                << Wav(seconds);
        engine.resources().SetContentRoot(root.string());
        engine::InstallAudio(engine, {engine::AudioOutput::Null, false});
    }
    ~AudioManager() override { std::filesystem::remove_all(root); }

    /// The manager on its own object, created (and awake) now.
    BKMusic* CreateManager() { return engine.CreateGameObject("BKMusic")->AddComponent<BKMusic>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    // Finds sounds by their tag alone, so it covers one-shots, timed sounds, loops and voices, but
    // not the manager's two fixed players.
    std::vector<engine::GameObject*> TempSounds() const {
        return engine.FindGameObjectsWithTag("TempSounds");
    }
    /// The temporary sound object with that exact name (names hold '/', so no path lookup).
    engine::GameObject* Sound(std::string_view name) const {
        // With several sounds of the same name this gives the first one found.
        for (engine::GameObject* object : TempSounds())
            if (object->name == name) return object;
        return nullptr;
    }
    // A missing sound gives -1, which no clamped volume can equal, so a check for volume 0 also
    // proves that the sound exists.
    float VolumeOf(std::string_view name) const {
        engine::GameObject* object = Sound(name);
        return object ? object->GetComponent<engine::AudioSource>()->volume() : -1.0f;
    }
    // False both for a missing object and for one whose source is paused or stopped.
    bool Playing(std::string_view name) const {
        engine::GameObject* object = Sound(name);
        return object && object->GetComponent<engine::AudioSource>()->isPlaying();
    }
    float ListenerVolume() { return engine.Service<engine::AudioService>()->listenerVolume(); }

    std::filesystem::path root;
    engine::Engine engine;
};

TEST_F(AudioManager, WithoutSavedVolumesBothAreFull) {
    BKMusic* music = CreateManager();
    EXPECT_FLOAT_EQ(music->MusicValue, 1.0f);
    EXPECT_FLOAT_EQ(music->SoundValue, 1.0f);
    EXPECT_FLOAT_EQ(music->_bgmSource->volume(), 1.0f);
    // The music source is set to loop from the start, before any track is given to it.
    EXPECT_TRUE(music->_bgmSource->loop());
    EXPECT_FALSE(music->_bgmSource->isPlaying());
    EXPECT_FALSE(music->_btnSource->isPlaying());
}

TEST_F(AudioManager, SavedVolumesAreReadOnCreation) {
    // The keys must be set before the manager is created, since that is when it reads them.
    engine.settings().SetFloat("MusicValue", 0.25f);
    engine.settings().SetFloat("SoundValue", 0.5f);
    BKMusic* music = CreateManager();
    EXPECT_FLOAT_EQ(music->MusicValue, 0.25f);
    EXPECT_FLOAT_EQ(music->SoundValue, 0.5f);
    EXPECT_FLOAT_EQ(music->_bgmSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(music->_btnSource->volume(), 0.5f);
}

struct VolumeCase {
    const char* name;
    bool music;  // ChangeMusicValue, else ChangeSoundValue
    float value;
    // The value expected after clamping in three places: the manager's field, the settings and the
    // source.
    float stored;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// case.
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioVolumes : public AudioManager, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumes, ChangesAreClampedAndKeptUnderTheirKeys) {
    const VolumeCase& c = GetParam();
    BKMusic* music = CreateManager();
    if (c.music)
        music->ChangeMusicValue(c.value);
    else
        music->ChangeSoundValue(c.value);
    const char* key = c.music ? "MusicValue" : "SoundValue";
    EXPECT_FLOAT_EQ(c.music ? music->MusicValue : music->SoundValue, c.stored);
    // The default of -1 lies outside the clamped range, so a key that was never written fails the
    // check.
    EXPECT_FLOAT_EQ(engine.settings().GetFloat(key, -1.0f), c.stored);
    EXPECT_FLOAT_EQ((c.music ? music->_bgmSource : music->_btnSource)->volume(), c.stored);
}

// 1.7 is cut to 1 and -0.2 is raised to 0, while values in range pass unchanged. The case names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Clamping, AudioVolumes,
                         ::testing::Values(VolumeCase{"SoundAboveOne", false, 1.7f, 1.0f},
                                           VolumeCase{"MusicBelowZero", true, -0.2f, 0.0f},
                                           VolumeCase{"SoundInRange", false, 0.4f, 0.4f},
                                           VolumeCase{"MusicInRange", true, 0.6f, 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManager, PlayMusicLoopsTheTrackAtTheMusicVolume) {
    BKMusic* music = CreateManager();
    music->ChangeMusicValue(0.7f);
    engine::LogCapture log;
    music->PlayMusic("Sounds/BGM");
    EXPECT_TRUE(log.HasLine("播放音乐"));
    EXPECT_TRUE(log.HasLine("播放背景音乐: BGM"));
    EXPECT_TRUE(music->_bgmSource->isPlaying());
    EXPECT_FLOAT_EQ(music->_bgmSource->volume(), 0.7f);
    // Without looping the source would have stopped a second before this check.
    engine.Advance(4.0, kFrame);  // past the end of the 3 s track
    EXPECT_TRUE(music->_bgmSource->isPlaying());
}

/// The platform of a web page: what the music manager asks before decoding.
class PagePlatform final : public engine::platform::Platform {
public:
    // The answer that matters: with Web, PlayMusic returns before the clip is decoded and playback
    // starts in a later frame.
    engine::platform::Backend backend() const override { return engine::platform::Backend::Web; }
    engine::platform::ScreenInfo screen() const override { return {}; }
    double BeginFrame() override { return kFrame; }
    void EndFrame() override {}

protected:
    void PumpEvents() override {}
    bool WindowClosed() const override { return false; }
};

TEST_F(AudioManager, InAWebPageTheMusicStartsOnceItsBackgroundLoadIsDone) {
    // Provided before PlayMusic is called, because the choice between loading at once and loading
    // in the background depends on it.
    engine.Provide<engine::platform::Platform>(std::make_shared<PagePlatform>());
    BKMusic* music = CreateManager();
    music->ChangeMusicValue(0.7f);
    engine::LogCapture log;
    music->PlayMusic("Sounds/BGM");
    EXPECT_TRUE(log.HasLine("播放音乐"));
    EXPECT_FALSE(music->_bgmSource->isPlaying());  // not decoded in the call
    EXPECT_FALSE(music->bgmClip);
    Frames(3);
    ASSERT_TRUE(music->bgmClip);
    EXPECT_EQ(music->bgmClip->name(), "BGM");
    EXPECT_TRUE(log.HasLine("播放背景音乐: BGM"));
    EXPECT_TRUE(music->_bgmSource->isPlaying());
    EXPECT_FLOAT_EQ(music->_bgmSource->volume(), 0.7f);

    // The failure is known only when the background load ends, so the log line is looked for after
    // some frames. Until then and afterwards bgmClip keeps the old track.
    music->PlayMusic("Sounds/Nope");
    Frames(3);
    EXPECT_TRUE(log.HasLine("无法加载音乐资源: Sounds/Nope"));
    EXPECT_EQ(music->bgmClip->name(), "BGM");  // a missing track keeps the one playing
}

TEST_F(AudioManager, OneShotLivesForItsClipAndATenthOfASecond) {
    BKMusic* music = CreateManager();
    music->ChangeSoundValue(0.8f);
    // This overload loads and plays within the call, so the object can be looked up without
    // running a frame.
    music->PlaySound("Sounds/Beep");
    engine::GameObject* sound = Sound("SoundTemp_Sounds/Beep");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->tag(), "TempSounds");
    EXPECT_TRUE(Playing("SoundTemp_Sounds/Beep"));
    EXPECT_FLOAT_EQ(VolumeOf("SoundTemp_Sounds/Beep"), 0.8f);
    EXPECT_EQ(music->soundObjects.size(), 1u);

    // Beep lasts 0.5 s, so its object is due to go at 0.6 s: it is still there at 0.55 s and gone
    // at 0.65 s.
    engine.Advance(0.55, kFrame);
    EXPECT_NE(Sound("SoundTemp_Sounds/Beep"), nullptr);
    engine.Advance(0.1, kFrame);
    EXPECT_EQ(Sound("SoundTemp_Sounds/Beep"), nullptr);
    EXPECT_EQ(music->soundObjects.size(), 1u);  // stays until a volume change prunes it
    music->ChangeSoundValue(0.5f);
    EXPECT_TRUE(music->soundObjects.empty());
}

struct MissingCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*play)(BKMusic&);
    const char* logged;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioMissingResource : public AudioManager,
                             public ::testing::WithParamInterface<MissingCase> {};

// Covers calls that fail at once as well as those that fail in the background; neither may leave
// an object behind or start the music.
TEST_P(AudioMissingResource, LogsAndCreatesNothing) {
    const MissingCase& c = GetParam();
    BKMusic* music = CreateManager();
    engine::LogCapture log;
    c.play(*music);
    Frames(3);  // background loads complete in a later frame
    EXPECT_TRUE(log.HasLine(c.logged)) << c.logged;
    EXPECT_TRUE(TempSounds().empty());
    EXPECT_FALSE(music->_bgmSource->isPlaying());
}

// The argument types choose the overload: a path alone is a one-shot, a path with seconds a timed
// sound, and an integer an index into the button clips. The index cases use 3 and -1 on a manager
// whose BtnClips were not filled, so both ends of the range check are covered.
INSTANTIATE_TEST_SUITE_P(
    Logs, AudioMissingResource,
    ::testing::Values(MissingCase{"OneShot", [](BKMusic& m) { m.PlaySound("Sounds/Nope"); },
                                  "无法加载音效资源: Sounds/Nope"},
                      MissingCase{"Timed", [](BKMusic& m) { m.PlaySound("Sounds/Nope", 2.0f); },
                                  "无法加载音效资源: Sounds/Nope"},
                      MissingCase{"Loop", [](BKMusic& m) { m.PlayLoopingSound("Sounds/Nope"); },
                                  "无法加载循环音效资源: Sounds/Nope"},
                      MissingCase{"LoopInBackground",
                                  [](BKMusic& m) { m.PlaySound1("Sounds/Nope"); },
                                  "无法加载循环音效资源: Sounds/Nope"},
                      MissingCase{"Music", [](BKMusic& m) { m.PlayMusic("Sounds/Nope"); },
                                  "无法加载音乐资源: Sounds/Nope"},
                      MissingCase{"UnsetMusic", [](BKMusic& m) { m.PlayBackgroundMusic(); },
                                  "无法播放背景音乐：没有设置bgmClip"},
                      MissingCase{"ButtonIndex", [](BKMusic& m) { m.PlaySound(3); },
                                  "按钮音效索引无效或未设置: 3"},
                      MissingCase{"NegativeButtonIndex", [](BKMusic& m) { m.PlaySound(-1); },
                                  "按钮音效索引无效或未设置: -1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManager, ButtonSoundsPlayOnTheButtonPlayer) {
    BKMusic* music = CreateManager();
    // Slot 0 is in range but empty, and it is reported in the same way as an index out of range.
    music->BtnClips = {nullptr, engine.resources().Load<engine::AudioClip>("Sounds/Beep")};
    music->ChangeSoundValue(0.3f);
    engine::LogCapture log;
    music->PlaySound(0);
    EXPECT_TRUE(log.HasLine("按钮音效索引无效或未设置: 0"));
    music->PlaySound(1);
    EXPECT_TRUE(log.HasLine("播放按钮音效: Beep"));
    EXPECT_TRUE(music->_btnSource->isPlaying());
    EXPECT_FLOAT_EQ(music->_btnSource->volume(), 0.3f);
}

TEST_F(AudioManager, StopSoundRemovesOneLoopAndStopSound1RemovesAll) {
    BKMusic* music = CreateManager();
    music->PlayLoopingSound("Sounds/Hum");
    music->PlayLoopingSound("Sounds/Hum");
    music->PlayLoopingSound("Sounds/Beep");
    ASSERT_EQ(music->soundObjects.size(), 3u);

    // Takes away one of the two Hum loops, so three sounds become two. The frame after it lets the
    // destroyed object leave the engine before the tag search counts.
    music->stopSound("Sounds/Hum");
    Frames(1);
    EXPECT_EQ(music->soundObjects.size(), 2u);
    EXPECT_EQ(engine.FindGameObjectsWithTag("TempSounds").size(), 2u);

    music->PlayLoopingSound("Sounds/Hum");
    // With the loop just added there are two Hums again, and this call removes both. Beep has
    // another name and must keep playing.
    music->stopSound1("Sounds/Hum");
    Frames(1);
    ASSERT_EQ(music->soundObjects.size(), 1u);
    EXPECT_EQ(music->soundObjects[0]->name, "LoopSound_Sounds/Beep");
    EXPECT_TRUE(Playing("LoopSound_Sounds/Beep"));
}

TEST_F(AudioManager, LoopsStartAtTheSoundVolumeAndFollowTheMusicVolume) {
    BKMusic* music = CreateManager();
    music->ChangeSoundValue(0.8f);
    music->PlayLoopingSound("Sounds/Hum");
    music->PlaySound("Sounds/Beep");
    EXPECT_FLOAT_EQ(VolumeOf("LoopSound_Sounds/Hum"), 0.8f);

    // Loops take SoundValue only when they start; from then on a music change sets them, here from
    // 0.8 to 0.3. One-shots ignore it. No frame is run in this test, so Beep cannot end before the
    // checks.
    music->ChangeMusicValue(0.3f);
    EXPECT_FLOAT_EQ(VolumeOf("LoopSound_Sounds/Hum"), 0.3f);
    EXPECT_FLOAT_EQ(VolumeOf("SoundTemp_Sounds/Beep"), 0.8f);

    // The reverse: the one-shot goes to 0.6 and the loop stays at 0.3.
    music->ChangeSoundValue(0.6f);
    EXPECT_FLOAT_EQ(VolumeOf("LoopSound_Sounds/Hum"), 0.3f);
    EXPECT_FLOAT_EQ(VolumeOf("SoundTemp_Sounds/Beep"), 0.6f);
}

TEST_F(AudioManager, BackgroundLoopPlaysInALaterFrame) {
    BKMusic* music = CreateManager();
    // Unlike PlayLoopingSound, this one returns before its object exists.
    music->PlaySound1("Sounds/Hum");
    EXPECT_EQ(Sound("LoopSound_Sounds/Hum"), nullptr);
    Frames(2);
    EXPECT_TRUE(Playing("LoopSound_Sounds/Hum"));
    EXPECT_TRUE(Sound("LoopSound_Sounds/Hum")->GetComponent<engine::AudioSource>()->loop());
}

TEST_F(AudioManager, TimedSoundIsCutAfterItsDuration) {
    BKMusic* music = CreateManager();
    music->PlaySound("Sounds/Hum", 0.5f);
    Frames(2);
    ASSERT_TRUE(Playing("TimedSound_Sounds/Hum"));
    // Hum is 2 s long, so only the requested 0.5 s can end it. At most 0.48 s have passed here,
    // and 0.58 s after the next step.
    engine.Advance(0.45, kFrame);
    EXPECT_NE(Sound("TimedSound_Sounds/Hum"), nullptr);
    engine.Advance(0.1, kFrame);
    EXPECT_EQ(Sound("TimedSound_Sounds/Hum"), nullptr);
}

TEST_F(AudioManager, AVolumeChangeCancelsBackgroundLoadsStillPending) {
    BKMusic* music = CreateManager();
    music->PlaySound1("Sounds/Hum");
    music->PlaySound("Sounds/Beep", 1.0f);
    // Both loads are still pending at this point, since no frame has run. The three frames that
    // follow would be enough for them to finish, so an empty list means they were dropped.
    music->ChangeSoundValue(0.5f);
    Frames(3);
    EXPECT_TRUE(TempSounds().empty());
}

TEST_F(AudioManager, StopSoundsMutesEverythingAndOpenSoundsResumesAtVolumeZero) {
    BKMusic* music = CreateManager();
    music->PlayMusic("Sounds/BGM");
    music->PlayLoopingSound("Sounds/Hum");
    // Playback stops, the listener goes to 0 and both values become 0, but only in memory: the
    // settings keep what they had.
    music->StopSounds();
    EXPECT_FALSE(music->_bgmSource->isPlaying());
    EXPECT_FALSE(Playing("LoopSound_Sounds/Hum"));
    EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
    EXPECT_FLOAT_EQ(music->MusicValue, 0.0f);
    EXPECT_FLOAT_EQ(music->SoundValue, 0.0f);
    EXPECT_FALSE(engine.settings().HasKey("MusicValue"));  // muting is not saved

    // A sound started while muted is still created, and it takes the current SoundValue of 0.
    music->PlaySound("Sounds/Beep");
    EXPECT_FLOAT_EQ(VolumeOf("SoundTemp_Sounds/Beep"), 0.0f);

    // Restores the listener and playback but not the two values, so the sources run on at volume
    // 0.
    music->OpenSounds();
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    EXPECT_TRUE(music->_bgmSource->isPlaying());
    EXPECT_TRUE(Playing("LoopSound_Sounds/Hum"));
    EXPECT_FLOAT_EQ(music->_bgmSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf("LoopSound_Sounds/Hum"), 0.0f);
}

TEST_F(AudioManager, OpenSoundsReplaysAMusicPlayerThatWasStopped) {
    BKMusic* music = CreateManager();
    music->PlayMusic("Sounds/BGM");
    // Stopped directly on the source, without the manager's knowledge. OpenSounds must start it
    // again and not merely resume a paused source.
    music->_bgmSource->Stop();
    music->OpenSounds();
    EXPECT_TRUE(music->_bgmSource->isPlaying());
}

TEST_F(AudioManager, VoiceLoopPlaysLineAfterLine) {
    BKMusic* music = CreateManager();
    // Entries are given without the folder; the object's name shows that "Sounds/" is put in
    // front. With a single entry, each line played is this one.
    music->talkVoiceRes = {"Line"};
    music->PlayVoice();
    Frames(2);
    ASSERT_TRUE(Playing("Voice_Sounds/Line"));
    EXPECT_EQ(Sound("Voice_Sounds/Line")->tag(), "TempSounds");
    // The two objects overlap only between the end of the first line at 1.0 s and its removal at
    // 1.1 s after it began, so the count below depends on stopping within that short window.
    engine.Advance(1.1, kFrame);  // the first line ended; the next one is playing
    int voices = 0;
    for (engine::GameObject* object : TempSounds())
        if (object->name == "Voice_Sounds/Line") ++voices;
    EXPECT_EQ(voices, 2);  // the finished line is kept for clip length + 0.1 s
}

TEST_F(AudioManager, ClaerVoiceEndsVoicesAndLaterLoopsPlayOneLineOnly) {
    BKMusic* music = CreateManager();
    music->talkVoiceRes = {"Line"};
    music->PlayVoice();
    music->PlayLoopingSound("Sounds/Hum");
    Frames(2);
    ASSERT_NE(Sound("Voice_Sounds/Line"), nullptr);

    // Removes the voices but leaves other loops alone, and sets isStopVoice.
    music->ClaerVoice();
    Frames(1);
    EXPECT_TRUE(music->isStopVoice);
    EXPECT_EQ(Sound("Voice_Sounds/Line"), nullptr);
    EXPECT_TRUE(Playing("LoopSound_Sounds/Hum"));

    music->PlayVoice();
    Frames(2);
    ASSERT_TRUE(Playing("Voice_Sounds/Line"));
    // Past the clip's 1.0 s and the extra 0.1 s. If a second line had followed, its object would
    // be found here; the further second shows that it is not just late.
    engine.Advance(1.2, kFrame);
    EXPECT_EQ(Sound("Voice_Sounds/Line"), nullptr);
    engine.Advance(1.0, kFrame);
    EXPECT_EQ(Sound("Voice_Sounds/Line"), nullptr);
}

TEST_F(AudioManager, VoiceOverGivenClipsIsNamedAfterTheClip) {
    BKMusic* music = CreateManager();
    // Clips passed in are already loaded, so the voice plays without waiting for a frame. Its name
    // comes from the clip and therefore has no folder in it.
    music->PlayVoice({engine.resources().Load<engine::AudioClip>("Sounds/Line")});
    EXPECT_TRUE(Playing("Voice_Line"));
    // An empty list starts nothing and leaves the voice from the first call in place, so the count
    // stays at 1.
    music->PlayVoice(std::vector<BKMusic::Clip>{});
    EXPECT_EQ(TempSounds().size(), 1u);
}

TEST_F(AudioManager, TheFirstManagerSurvivesSceneLoadsAndLaterCopiesDestroyThemselves) {
    // Both scenes create their own manager, so loading B makes a second one while the first is
    // still alive.
    engine.scenes().Add(
        "A", [](engine::Engine& e) { e.CreateGameObject("BKMusic")->AddComponent<BKMusic>(); });
    engine.scenes().Add(
        "B", [](engine::Engine& e) { e.CreateGameObject("BKMusic")->AddComponent<BKMusic>(); });
    engine.LoadScene("A");
    Frames(1);
    BKMusic* first = BKMusic::Instance();
    ASSERT_NE(first, nullptr);
    first->PlayMusic("Sounds/BGM");
    engine.LoadScene("B");
    // Time for the load and for the copy to remove itself. The instance must still be the first
    // one, with its music playing on through the change of scene.
    Frames(2);
    EXPECT_EQ(BKMusic::Instance(), first);
    EXPECT_EQ(engine.FindObjectsOfType<BKMusic>().size(), 1u);
    EXPECT_TRUE(first->_bgmSource->isPlaying());
}

}  // namespace
