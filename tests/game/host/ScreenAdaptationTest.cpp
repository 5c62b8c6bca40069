/*
 * Checks how canvases and the main camera adapt to a screen's shape. The fixture creates the
 * message receiver and runs a frame, which must come first because that frame subscribes to scene
 * loads. Tests then send a "width_height" string through AdjustCanvasScalers, or load a scene, and
 * read back the scaler's match value and the camera's orthographic size. A screen narrower than
 * the canvas reference gives match 0 and any other gives 1, while the camera grows on narrow
 * screens from a size remembered at scene load.
 */
#include "BridgeFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "game/host/ScreenAdaptation.h"

namespace {

class ScreenAdaptation : public BridgeFixture {
protected:
    ScreenAdaptation() {
        receiver_ = CreateReceiver();  // reference 1920 x 1080
        Frame();                       // subscribes to scene loads
    }
    // Puts a camera straight into the current scene without a scene load. The defaults give a
    // camera that qualifies for adaptation, so a test can spoil one condition at a time.
    engine::Camera* AddCamera(float size, bool orthographic = true,
                              const char* tag = "MainCamera") {
        engine::GameObject* object = engine_.CreateGameObject("Main Camera");
        object->SetTag(tag);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = size;
        return camera;
    }
    engine::ui::CanvasScaler* AddCanvas(const char* name) {
        engine::GameObject* object = engine_.CreateGameObject(name);
        object->AddComponent<engine::ui::Canvas>();
        auto* scaler = object->AddComponent<engine::ui::CanvasScaler>();
        // The adaptation writes 0 or 1, so a scaler still at 0.5 was not touched.
        scaler->matchWidthOrHeight = 0.5f;
        return scaler;
    }
    /// Loads a scene whose main camera is orthographic with `size`; returns that camera.
    engine::Camera* LoadSceneWithCamera(float size) {
        // The size is captured by value because the builder runs later, when the scene is loaded.
        engine_.scenes().Add("Level1", [size](engine::Engine& e) {
            engine::GameObject* object = e.CreateGameObject("Main Camera");
            object->SetTag("MainCamera");
            auto* camera = object->AddComponent<engine::Camera>();
            camera->orthographic = true;
            camera->orthographicSize = size;
        });
        engine_.LoadScene("Level1");
        Frame();
        return engine_.Find("Main Camera")->GetComponent<engine::Camera>();
    }
    ClientIdeMessage* receiver_ = nullptr;
};

}  // namespace

TEST(ScreenAdaptationArithmetic, MatchAndCameraSize) {
    // The screen's aspect comes first and the reference second: 0.5625 against 1.78 gives 0, while
    // an equal or larger aspect gives 1.
    EXPECT_EQ(CanvasMatchFor(9.0f / 16.0f, 16.0f / 9.0f), 0.0f);
    EXPECT_EQ(CanvasMatchFor(16.0f / 9.0f, 16.0f / 9.0f), 1.0f);
    EXPECT_EQ(CanvasMatchFor(21.0f / 9.0f, 16.0f / 9.0f), 1.0f);
    // Here the reference aspect comes first. The size scales by reference over screen, 6 * 1.778 /
    // 1.333 = 8, and a wider screen leaves it at 6.
    EXPECT_FLOAT_EQ(AdaptedOrthographicSize(16.0f / 9.0f, 4.0f / 3.0f, 6.0f), 8.0f);
    EXPECT_FLOAT_EQ(AdaptedOrthographicSize(16.0f / 9.0f, 21.0f / 9.0f, 6.0f), 6.0f);
}

TEST_F(ScreenAdaptation, APortraitScreenFitsTheWidthAndGrowsTheCamera) {
    engine::Camera* camera = LoadSceneWithCamera(5.0f);
    // The canvas is added after the scene load, so only the answer below can change its match.
    engine::ui::CanvasScaler* scaler = AddCanvas("Canvas");
    EXPECT_FLOAT_EQ(ClientIdeMessage::OldorthographicSize(), 5.0f);
    engine::LogCapture log;

    Answer("AdjustCanvasScalers", "1080_1920");

    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
    // 1.778 / 0.5625 is about 3.16, so a size of 5 becomes about 15.8.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f * (16.0f / 9.0f) / (9.0f / 16.0f));
    EXPECT_TRUE(log.HasLine("Canvas ReferenceResolution: (1920.0, 1080.0)"));
}

TEST_F(ScreenAdaptation, ACanvasLaidOutForPortraitIsFittedAgainstItsOwnReference) {
    engine::ui::CanvasScaler* landscape = AddCanvas("Canvas");
    landscape->referenceResolution = {1920.0f, 1080.0f};
    engine::ui::CanvasScaler* portrait = AddCanvas("NativeAdCanvas");
    // 576 / 1024 is 0.5625, so 1536_2048 (0.75) is wide for this canvas but narrow for the 1.78
    // landscape one, and a single answer must give them different matches.
    portrait->referenceResolution = {576.0f, 1024.0f};
    struct Case {
        const char* screen;
        float landscapeMatch, portraitMatch;
    };
    // The same two scalers go through the cases in turn, so a match left from one screen must be
    // overwritten by the next, as when the portrait canvas goes from 1 back to 0.
    for (const Case& c : {Case{"1536_2048", 0.0f, 1.0f},    // 3:4 tablet: wider than 9:16
                          Case{"1080_1920", 0.0f, 1.0f},    // 9:16 phone: exactly the reference
                          Case{"1080_2400", 0.0f, 0.0f},    // tall phone: narrower than 9:16
                          Case{"2400_1080", 1.0f, 1.0f}}) {  // landscape phone
        Answer("AdjustCanvasScalers", c.screen);
        EXPECT_EQ(landscape->matchWidthOrHeight, c.landscapeMatch) << c.screen;
        EXPECT_EQ(portrait->matchWidthOrHeight, c.portraitMatch) << c.screen;
    }
}

TEST_F(ScreenAdaptation, AWiderScreenFitsTheHeightAndNeverShrinksTheCamera) {
    engine::Camera* camera = LoadSceneWithCamera(5.0f);
    engine::ui::CanvasScaler* scaler = AddCanvas("Canvas");
    // This first answer grows the camera to about 15.8. The wide one after it must return to 5,
    // which holds only if the size is worked out from the remembered value and not from the
    // current one.
    Answer("AdjustCanvasScalers", "1080_1920");
    Answer("AdjustCanvasScalers", "2560_1080");
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
}

TEST_F(ScreenAdaptation, AnEmptyArgumentUsesTheScreenSize) {
    engine::ui::Install(engine_).SetScreenSize({1440.0f, 1080.0f});  // 4:3, narrower than 16:9
    engine::ui::CanvasScaler* scaler = AddCanvas("Canvas");
    Answer("AdjustCanvasScalers", "");
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

TEST_F(ScreenAdaptation, EverySceneLoadAdaptsTheNewCanvases) {
    // The screen size is set before the load because no answer is sent here; the scene-load
    // subscription alone has to do the work.
    engine::ui::Install(engine_).SetScreenSize({1080.0f, 1920.0f});
    engine_.scenes().Add("Level2", [](engine::Engine& e) {
        engine::GameObject* canvas = e.CreateGameObject("HudCanvas");
        canvas->AddComponent<engine::ui::Canvas>();
        // Starting at 1 makes the expected 0 a visible change.
        canvas->AddComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight = 1.0f;
        engine::GameObject* camera = e.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        auto* component = camera->AddComponent<engine::Camera>();
        component->orthographic = true;
        component->orthographicSize = 3.0f;
    });
    engine_.LoadScene("Level2");
    Frame();
    auto* scaler = engine_.Find("HudCanvas")->GetComponent<engine::ui::CanvasScaler>();
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
    EXPECT_FLOAT_EQ(ClientIdeMessage::OldorthographicSize(), 3.0f);
    EXPECT_FLOAT_EQ(engine_.Find("Main Camera")->GetComponent<engine::Camera>()->orthographicSize,
                    3.0f * (16.0f / 9.0f) / (9.0f / 16.0f));
}

// Each object fails one condition: the first camera is not orthographic, the second lacks the
// MainCamera tag, and the canvas is inactive. The portrait size sent would otherwise change all
// three values.
TEST_F(ScreenAdaptation, PerspectiveUntaggedAndHiddenThingsAreLeftAlone) {
    engine::Camera* perspective = AddCamera(5.0f, false);
    engine::Camera* untagged = AddCamera(5.0f, true, "Untagged");
    engine::ui::CanvasScaler* hidden = AddCanvas("HiddenCanvas");
    hidden->gameObject().SetActive(false);
    Answer("AdjustCanvasScalers", "1080_1920");
    EXPECT_FLOAT_EQ(perspective->orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(untagged->orthographicSize, 5.0f);
    EXPECT_EQ(hidden->matchWidthOrHeight, 0.5f);
}

TEST_F(ScreenAdaptation, AnArgumentThatIsNoSizeIsRejected) {
    engine::ui::CanvasScaler* scaler = AddCanvas("Canvas");
    // The list covers a missing separator, a wrong separator, an empty width, a zero, a negative
    // number and plain words.
    for (const char* bad : {"1080", "1080x1920", "_1920", "0_1920", "-5_10", "wide_tall"}) {
        // A fresh capture for each value means the message must come from that value and not from
        // an earlier one.
        engine::LogCapture log;
        Answer("AdjustCanvasScalers", bad);
        EXPECT_TRUE(log.Contains("is not width_height")) << bad;
        EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f) << bad;
    }
}
