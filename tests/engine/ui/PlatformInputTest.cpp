// The platform's input reaching the UI: fingers as touches, the mouse as the mouse.
#include "UiFixture.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/PlatformInput.h"

namespace uitest {
namespace {

namespace platform = engine::platform;

// A mouse press reaches the collector twice, as a pointer with kMouseTouchId and as a mouse
// button. The copy must keep it out of the touches, or one click would act as both.
TEST(PlatformInput, FingersBecomeTouchesAndTheMouseStaysTheMouse) {
    platform::InputCollector collector;
    collector.Pointer(platform::kMouseTouchId, platform::PointerAction::Down,
                      {10, 20});  // left button
    collector.MouseButtonChanged(platform::MouseButton::Left, true);
    collector.MouseMoved({10, 20});
    collector.Pointer(1, platform::PointerAction::Down, {300, 400});
    collector.KeyChanged(platform::Key::W, true);
    collector.KeyChanged(platform::Key::Left, true);
    ui::InputState state;
    ui::CopyPlatformInput(collector.BuildFrame(), state, false);
    // Two pointers went down, but just the finger counts as a touch.
    ASSERT_EQ(state.touches.size(), 1u);
    EXPECT_EQ(state.touches[0].fingerId, 1);
    EXPECT_EQ(state.touches[0].phase, ui::TouchPhase::Began);
    EXPECT_EQ(state.touches[0].position, glm::vec2(300, 400));
    EXPECT_TRUE(state.touchSupported);
    EXPECT_TRUE(state.mousePresent);
    EXPECT_EQ(state.mousePosition, glm::vec2(10, 20));
    EXPECT_TRUE(state.mouseButtons[0].pressed);
    EXPECT_TRUE(state.key(ui::Key::W).held);
    // Key::W and Key::Left both went down in this frame; D was not touched and must stay up.
    EXPECT_TRUE(state.key(ui::Key::Left).pressed);
    EXPECT_FALSE(state.key(ui::Key::D).held);

    collector.Pointer(1, platform::PointerAction::Move, {330, 380});
    ui::CopyPlatformInput(collector.BuildFrame(), state, false);
    EXPECT_EQ(state.touches[0].phase, ui::TouchPhase::Moved);
    // The movement since the frame before: 330 - 300 = 30 and 380 - 400 = -20.
    EXPECT_EQ(state.touches[0].deltaPosition, glm::vec2(30, -20));
    // The raw position still holds the place where the finger went down.
    EXPECT_EQ(state.touches[0].rawPosition, glm::vec2(300, 400));
}

// Runs the whole path from the platform's collector to a button's click, with no input state set
// by hand.
TEST(PlatformInput, ConnectedEngineClicksButtonsWithThePlatformsTouches) {
    engine::Engine engine;
    platform::PlatformConfig config;
    config.headless = true;
    config.width = 1280;
    config.height = 720;
    auto headless = std::make_shared<platform::HeadlessPlatform>(config);
    // Polling is part of the Input phase, so pointer changes put into the collector reach the UI
    // during the next RunFrame.
    engine.AddSystem(engine::FramePhase::Input, engine::system_order::kDevices,
                     [&] { headless->PollInput(); });  // as InstallPlatform does
    ui::UiSystem& ui = ui::Install(engine);
    ui::ConnectPlatformInput(engine, *headless, ui);

    GameObject* canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    // Scales by height alone, so the size in pixels follows from the 720 and not from the width.
    canvas->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 1.0f;
    canvas->AddComponent<ui::GraphicRaycaster>();
    engine.CreateGameObject("EventSystem", canvas)->AddComponent<ui::InputModule>();
    GameObject* button = engine.CreateGameObject("button", canvas);
    button->AddComponent<ui::RectTransform>()->sizeDelta = {300, 300};  // 200 px at 720 high
    button->AddComponent<ui::Image>();
    int clicks = 0;
    button->AddComponent<ui::Button>()->onClick.Add([&] { ++clicks; });

    headless->collector().Pointer(2, platform::PointerAction::Down, {640, 360});
    engine.RunFrame(kFrame);
    EXPECT_EQ(ui.screenSize(), glm::vec2(1280, 720));
    // The button covers 540 to 740 across and 260 to 460 down, so (700, 300) is inside. The finger
    // moved about 85 px, but nothing here handles drags, so it remains a click.
    headless->collector().Pointer(2, platform::PointerAction::Up, {700, 300});  // still inside
    engine.RunFrame(kFrame);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
