/*
 * Runs AudioSource and AudioService inside a real Engine over the null device, where playback
 * advances with the frames the test runs, so positions can be worked out from frame counts. The
 * AudioInEngine fixture writes sound files to a content folder for each test, and clips reach the
 * sources through the engine's resources. Source settings are made either on an active object or,
 * where waking matters, on an inactive one that is then activated. The background-load tests at
 * the end reuse the fixture with and without a worker thread, and poll real time while running
 * frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "WavBytes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/internal/NullAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// RunFrame takes seconds, so n frames move playback by n/60 s: 30 frames are 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

/// A WAV file of `seconds` of quiet noise-free samples at 1000 Hz.
std::string WavOfLength(float seconds) {
    // The other fields keep their defaults, which gives 16-bit mono PCM.
    audio_test::WavSpec spec;
    spec.sampleRate = 1000;
    // At 1000 Hz a sample lasts one millisecond, so 1.0 s needs 1000 samples.
    spec.samples.assign(static_cast<size_t>(seconds * 1000), 100);
    return audio_test::MakeWav(spec);
}

/// An engine with null audio and a content folder of its own.
class AudioInEngine : public testing::Test {
protected:
    // The engine member is declared before audio, so it is already built when InstallAudio
    // receives it. Swapping the two members would pass an unconstructed engine.
    explicit AudioInEngine(AudioSetup setup = {AudioOutput::Null, false})
        : audio(InstallAudio(engine, setup)) {
        // The running test's name goes into the path so that tests do not share files. Names of
        // parameterized tests contain slashes, which here simply become deeper folders.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(testing::TempDir()) / "audio_content" /
               test->test_suite_name() / test->name();
        // Clears what an interrupted earlier run may have left, since the destructor did not get
        // to do it then.
        std::filesystem::remove_all(root);
        // Creates the sounds folder too, because an ofstream does not create missing directories.
        std::filesystem::create_directories(root / "sounds");
        engine.resources().SetContentRoot(root.string());
        WriteContent("sounds/OneSecond.wav", WavOfLength(1.0f));
    }
    // Runs before the members are destroyed, so the engine still exists while its content folder
    // is deleted.
    ~AudioInEngine() override { std::filesystem::remove_all(root); }

    void WriteContent(const std::string& relative, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before a following Load. Binary mode keeps the bytes free of line-end translation.
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }
    /// A source on an object that wakes only when activated, so settings come first.
    AudioSource* SleepingSource(GameObject*& object) {
        // The order matters: deactivating the object before adding the component keeps the source
        // from waking at once. The caller gets the object back through the reference and activates
        // it after making its settings.
        object = engine.CreateGameObject("Speaker");
        object->SetActive(false);
        return object->AddComponent<AudioSource>();
    }

    Engine engine;
    // Refers to the service returned by InstallAudio; the fixture does not own it separately.
    AudioService& audio;
    std::filesystem::path root;
};

// The request says "Sounds" while the file lies in "sounds", so folder names are lowered but the
// file name keeps its case. The second Load must return the same shared clip, not another decoded
// copy.
TEST_F(AudioInEngine, ResourcesFindClipsByPathWithLowerCaseFolders) {
    auto clip = engine.resources().Load<AudioClip>("Sounds/OneSecond");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "OneSecond");
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(engine.resources().Load<AudioClip>("Sounds/OneSecond"), clip);
}

// The channel count tells which file was used: the Ogg tone is stereo, whereas WavOfLength writes
// mono.
TEST_F(AudioInEngine, OggIsPreferredWhenBothFilesExist) {
    std::ifstream tone(BRAWN_AUDIO_TEST_DATA "/tone_stereo.ogg", std::ios::binary);
    WriteContent("sounds/Both.ogg", std::string(std::istreambuf_iterator<char>(tone), {}));
    WriteContent("sounds/Both.wav", WavOfLength(2.0f));
    auto clip = engine.resources().Load<AudioClip>("Sounds/Both");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
}

TEST_F(AudioInEngine, MissingAndBrokenSoundsGiveNothingAndSayWhy) {
    // Has the RIFF and WAVE marks, but the four bytes after them are too few for a chunk header,
    // so no format chunk can be found.
    WriteContent("sounds/Broken.wav", "RIFF....WAVEjunk");
    // Must exist before the loads whose messages it is to catch.
    LogCapture log;
    EXPECT_EQ(engine.resources().Load<AudioClip>("Sounds/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Sounds/Nothing"));
    EXPECT_EQ(engine.resources().Load<AudioClip>("Sounds/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("sounds/Broken.wav cannot be used: the WAV file has no format chunk"));
}

// With timeScale at 0, 30 frames still move the clip to 30/60 = 0.5 s. After 61 frames it stands
// at about 1.017 s, past the one-second end; stopping at exactly 60 would leave the result to
// rounding.
TEST_F(AudioInEngine, PlayTimeFollowsRealFrameTimeEvenWhenGameTimeStops) {
    GameObject* object = engine.CreateGameObject("Music");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(engine.resources().Load<AudioClip>("Sounds/OneSecond"));
    source->Play();
    engine.time().timeScale = 0.0f;
    RunFrames(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    RunFrames(31);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioInEngine, SettingsMadeBeforeAwakeReachThePlayer) {
    GameObject* object = nullptr;
    AudioSource* source = SleepingSource(object);
    source->SetClip(engine.resources().Load<AudioClip>("Sounds/OneSecond"));
    source->SetLoop(true);
    // Out of range on purpose: the source must report 1.0 once awake.
    source->SetVolume(1.7f);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);  // wakes and, with playOnAwake, plays
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    // 90 frames are 1.5 s, which is one full pass and half of the next, hence the expected 0.5 s.
    RunFrames(90);
    EXPECT_TRUE(source->isPlaying());  // looped
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

// The two frames before the check also rule out a start that is merely delayed after waking.
TEST_F(AudioInEngine, PlayOnAwakeOffWaitsForPlay) {
    GameObject* object = nullptr;
    AudioSource* source = SleepingSource(object);
    source->SetClip(engine.resources().Load<AudioClip>("Sounds/OneSecond"));
    source->playOnAwake = false;
    object->SetActive(true);
    RunFrames(2);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioInEngine, PauseUnPauseAndStopThroughTheComponent) {
    auto* source = engine.CreateGameObject("Sfx")->AddComponent<AudioSource>();
    source->SetClip(engine.resources().Load<AudioClip>("Sounds/OneSecond"));
    source->Play();
    // 12 frames give 0.2 s. The 60 paused frames must add nothing, and the 6 after UnPause bring
    // it to 0.3 s.
    RunFrames(12);
    source->Pause();
    RunFrames(60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
    source->UnPause();
    RunFrames(6);
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

// Deactivating is not a pause: half a second has been played, yet the source starts again at 0
// when the object returns, because playOnAwake is still on.
TEST_F(AudioInEngine, DeactivatingTheObjectStopsAndReactivatingReplays) {
    GameObject* object = nullptr;
    AudioSource* source = SleepingSource(object);
    source->SetClip(engine.resources().Load<AudioClip>("Sounds/OneSecond"));
    object->SetActive(true);
    RunFrames(30);
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

// The copies are made 30 frames apart, so their positions (0.5 s and 0 s) show that each has a
// player of its own while loop and volume come from the template.
TEST_F(AudioInEngine, AnInstantiatedCopyKeepsTheSettingsAndPlaysOnItsOwn) {
    GameObject* original = engine.CreateTemplate("Loop");
    auto* templateSource = original->AddComponent<AudioSource>();
    templateSource->SetClip(engine.resources().Load<AudioClip>("Sounds/OneSecond"));
    templateSource->SetLoop(true);
    templateSource->SetVolume(0.4f);
    GameObject* first = engine.Instantiate(*original);
    RunFrames(30);
    GameObject* second = engine.Instantiate(*original);
    auto* a = first->GetComponent<AudioSource>();
    auto* b = second->GetComponent<AudioSource>();
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_TRUE(b->loop());
    EXPECT_FLOAT_EQ(b->volume(), 0.4f);
    EXPECT_NEAR(a->time(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b->time(), 0.0f);
    EXPECT_FALSE(templateSource->isPlaying());  // a template never wakes
}

TEST_F(AudioInEngine, DestroyedSourcesGiveBackTheirPlayers) {
    // The cast holds because the fixture installs audio with AudioOutput::Null.
    auto& device = static_cast<NullAudioDevice&>(audio.device());
    GameObject* object = engine.CreateGameObject("Temp");
    object->AddComponent<AudioSource>();
    EXPECT_EQ(device.playerCount(), 1u);
    engine.Destroy(object);
    // The count is checked after a frame has run, so the test makes no promise about players right
    // after Destroy.
    RunFrames(1);
    EXPECT_EQ(device.playerCount(), 0u);
}

/// Sets fields by name, as a layout loader does.
class FieldSetter final : public RefFieldVisitor {
public:
    // Names that do not match leave the value as it was, so the component's defaults survive.
    void Field(std::string_view name, bool& value) override {
        if (name == "loop") value = true;
        if (name == "playOnAwake") value = false;
    }
    void Field(std::string_view name, float& value) override {
        if (name == "volume") value = 2.5f;
    }
    // The clip is bound as a resource path, not as a loaded clip; the source has to load it when
    // it wakes.
    void Field(std::string_view name, std::string& value) override {
        if (name == "clip") value = "Sounds/OneSecond";
    }
    using RefFieldVisitor::Field;
    // The reference overloads do nothing, but they are overridden so that the visitor can be
    // instantiated.
    void Field(std::string_view, RefBase&) override {}
    void Field(std::string_view, RefListView&) override {}
};

// The fields are visited while the object sleeps, and activation then turns the path into a clip.
// Since the setter turns playOnAwake off, the source must have its clip but stay quiet until Play.
TEST_F(AudioInEngine, BoundFieldsLoadTheClipOnAwake) {
    GameObject* object = nullptr;
    AudioSource* source = SleepingSource(object);
    FieldSetter setter;
    source->VisitFields(setter);
    object->SetActive(true);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "OneSecond");
    EXPECT_TRUE(source->loop());
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

// The service passes the volume on to the device, which is read directly for the value 0. A
// request for 3.0 is kept as 1.0.
TEST_F(AudioInEngine, ListenerVolumeIsReachableFromTheServiceAndClamped) {
    ASSERT_EQ(engine.Service<AudioService>(), &audio);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
    audio.SetListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(audio.device().listenerVolume(), 0.0f);
    audio.SetListenerVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
}

// The second call asks for a worker thread, but its setup has no effect on which service is
// returned: it is the existing one.
TEST_F(AudioInEngine, InstallingTwiceKeepsTheFirstService) {
    EXPECT_EQ(&InstallAudio(engine, {AudioOutput::Null, true}), &audio);
}

// Uses a plain Engine instead of the fixture, so there is no AudioService to find. Play must then
// be harmless and leave a message in the log.
TEST(AudioSourceWithoutAudio, StaysSilentAndSaysSo) {
    Engine engine;
    LogCapture log;
    auto* source = engine.CreateGameObject("Lonely")->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("audio is not installed"));
}

// ---- Background loads ------------------------------------------------------

struct LoadCase {
    const char* label;
    // Passed as the second field of AudioSetup.
    bool workerThread;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.label;
}

class BackgroundClipLoad : public AudioInEngine, public testing::WithParamInterface<LoadCase> {
protected:
    // GetParam is static and is set before the fixture is built, so it may be used while the base
    // classes are still being constructed.
    BackgroundClipLoad() : AudioInEngine({AudioOutput::Null, GetParam().workerThread}) {}

    /// Runs frames until `request` is done (two seconds of real time at most); returns how many.
    int FramesUntilDone(const AudioLoadRequest& request) {
        // A steady clock is not moved by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        int frames = 0;
        // A request that is already done returns 0 without running a frame. A timeout also ends
        // the loop normally, so callers must check isDone themselves.
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            engine.RunFrame(kFrame);
            ++frames;
            // Frames here run much faster than real time; the pause gives a worker thread time to
            // load.
            if (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
};

TEST_P(BackgroundClipLoad, CompletesInALaterFrameAndFillsTheCache) {
    RunFrames(1);
    std::shared_ptr<AudioClip> delivered;
    long doneFrame = 0;
    const long startFrame = engine.time().frameCount;
    // The callback captures locals by reference, so they have to outlive the request's completion.
    auto request = audio.LoadClipInBackground("Sounds/OneSecond", [&](const AudioLoadRequest& r) {
        delivered = r.clip();
        doneFrame = engine.time().frameCount;
    });
    EXPECT_FALSE(request->isDone());
    FramesUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(delivered);
    EXPECT_GT(doneFrame, startFrame);
    // A direct Load after completion must return the very clip the callback received, which shows
    // that the background load filled the shared cache.
    EXPECT_EQ(engine.resources().Load<AudioClip>("Sounds/OneSecond"), delivered);
}

// Failure also completes the request: there is no clip, the error names the path as it was
// requested, and the log mentions it too.
TEST_P(BackgroundClipLoad, AMissingSoundCompletesWithAnError) {
    LogCapture log;
    auto request = audio.LoadClipInBackground("Sounds/Nowhere");
    FramesUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->clip(), nullptr);
    EXPECT_EQ(request->error(), "no sound file for Sounds/Nowhere");
    EXPECT_TRUE(log.Contains("Sounds/Nowhere"));
}

TEST_P(BackgroundClipLoad, ALoadStartedDuringAnUpdateIsNotDoneInThatFrame) {
    struct Starter final : Component {
        ENGINE_COMPONENT(Starter)
        std::shared_ptr<const AudioLoadRequest> request;
        // Starts as true so that the test fails if LateUpdate never makes its check.
        bool doneInSameFrame = true;
        void Update() override {
            // Update runs every frame; this keeps it to a single load.
            if (request) return;
            request = engine().Service<AudioService>()->LoadClipInBackground("Sounds/OneSecond");
        }
        void LateUpdate() override {
            // Looks only in frame 1, the one whose Update started the load, so the later frames
            // run by FramesUntilDone cannot overwrite the answer.
            if (request && engine().time().frameCount == 1) doneInSameFrame = request->isDone();
        }
    };
    auto* starter = engine.CreateGameObject("Starter")->AddComponent<Starter>();
    RunFrames(1);
    ASSERT_TRUE(starter->request);
    EXPECT_FALSE(starter->doneInSameFrame);
    FramesUntilDone(*starter->request);
    EXPECT_TRUE(starter->request->isDone());
}

INSTANTIATE_TEST_SUITE_P(Workers, BackgroundClipLoad,
                         testing::Values(LoadCase{"WorkerThread", true},
                                         LoadCase{"MainThread", false}),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                             // Becomes the end of the test name, so labels must be unique and made
                             // of letters, digits or underscores.
                             return info.param.label;
                         });

}  // namespace
}  // namespace engine
