// The desktop keys: each does what its HUD button does, and only while that
// button shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "HeroLevel.h"
#include "engine/platform/Platform.h"

namespace {
using engine::platform::Key;
}

class DesktopKeys : public HeroLevel {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the platform is in place by
    // then. Headless means that no window is needed.
    DesktopKeys() {
        engine::platform::PlatformConfig config;
        config.headless = true;
        std::string error;
        std::shared_ptr<engine::platform::Platform> headless =
            engine::platform::CreatePlatform(config, error);
        // The raw pointer is used long after this local shared pointer has gone, so the engine
        // must hold the platform for as long as the test runs.
        platform = headless.get();
        engine.Provide<engine::platform::Platform>(headless);
    }
    /// One frame with `key` going down or up, as the window would report it.
    void Press(Key key, bool down) {
        // The change is only collected here. The first poll hands it to the game, the step lets
        // the game act on it, and the second poll ends the edge while a held key stays down.
        platform->collector().KeyChanged(key, down);
        platform->PollInput();
        Step();
        platform->PollInput();  // the edge lasts one frame
    }
    void Airborne() {
        controller->transform().SetPosition({0.0f, 8.0f, 0.0f});
        // The step lets the game notice that the hero has left the ground, which the fly button
        // depends on.
        Step();
    }

    engine::platform::Platform* platform = nullptr;
};

// One key with the situation it needs and the check that it worked. `flying` also puts the hero in
// the air, whatever `airborne` says.
struct KeyCase {
    const char* name;
    Key key;
    bool airborne, flying;
    std::function<bool(HeroLevel&, GamePanel&, PlayerScript&)> acted;
};

// The lambdas of the case list are not members of the fixture, so the using declarations make
// these two helpers public for them.
class DesktopKey : public DesktopKeys, public ::testing::WithParamInterface<KeyCase> {
public:
    using HeroLevel::PanelShowing;
    using HeroLevel::State;
};

TEST_P(DesktopKey, DoesWhatItsButtonDoes) {
    const KeyCase& c = GetParam();
    if (c.airborne || c.flying) Airborne();
    // Flying is started by the button's own handler, and only after the hero is in the air.
    if (c.flying) hud->OnFly();
    Press(c.key, true);
    // The key is still down during these steps and the check, because rising and sinking last only
    // while it is held. The steps also give the animator time to enter the new state.
    Steps(4);
    EXPECT_TRUE(c.acted(*this, *hud, *player));
    Press(c.key, false);
}

// The casts down to DesktopKey are valid because the test passes itself, and its class derives
// from DesktopKey.
INSTANTIATE_TEST_SUITE_P(
    Desktop, DesktopKey,
    ::testing::Values(KeyCase{"EscPauses", Key::Escape, false, false,
                              [](HeroLevel& l, GamePanel&, PlayerScript&) {
                                  return static_cast<DesktopKey&>(l).PanelShowing("PausePanel");
                              }},
                      KeyCase{"JPunches", Key::J, false, false,
                              [](HeroLevel& l, GamePanel&, PlayerScript&) {
                                  return static_cast<DesktopKey&>(l).State() == "Punch";
                              }},
                      KeyCase{"KKicks", Key::K, false, false,
                              [](HeroLevel& l, GamePanel&, PlayerScript&) {
                                  return static_cast<DesktopKey&>(l).State() == "Kick";
                              }},
                      KeyCase{"LThrows", Key::L, false, false,
                              [](HeroLevel& l, GamePanel&, PlayerScript&) {
                                  return static_cast<DesktopKey&>(l).State() == "Throw";
                              }},
                      KeyCase{"UFires", Key::U, false, false,
                              [](HeroLevel& l, GamePanel&, PlayerScript&) {
                                  return static_cast<DesktopKey&>(l).State() == "Attack2";
                              }},
                      KeyCase{"SpaceJumps", Key::Space, false, false,
                              [](HeroLevel&, GamePanel&, PlayerScript&) {
                                  return RunPlayerController::instance->CharInJump;
                              }},
                      KeyCase{"FFliesInTheAir", Key::F, true, false,
                              [](HeroLevel&, GamePanel& hud, PlayerScript&) { return hud.flying; }},
                      KeyCase{"RRisesWhileHeld", Key::R, true, true,
                              [](HeroLevel&, GamePanel& hud, PlayerScript&) { return hud.isUp; }},
                      KeyCase{
                          "QSinksWhileHeld", Key::Q, true, true,
                          [](HeroLevel&, GamePanel& hud, PlayerScript&) { return hud.isDown; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopKeys, KeysOfHiddenButtonsDoNothing) {
    Press(Key::F, true);  // on the ground the fly button is hidden
    Press(Key::F, false);
    EXPECT_FALSE(hud->flying);
    Press(Key::R, true);
    EXPECT_FALSE(hud->isUp);
    Press(Key::R, false);

    Airborne();
    hud->OnFly();  // flying hides the action buttons
    Press(Key::J, true);
    Press(Key::J, false);
    // As many steps as the working punch gets in the test above, so a punch that started late
    // would show here too.
    Steps(4);
    EXPECT_NE(State(), "Punch");
}

TEST_F(DesktopKeys, ReleasingRiseOrSinkStopsIt) {
    Airborne();
    hud->OnFly();
    // Both keys are tried in the same flight. After R is released both flags must be clear, so the
    // Q pass starts from a hero that neither rises nor sinks.
    for (Key key : {Key::R, Key::Q}) {
        Press(key, true);
        EXPECT_TRUE(hud->isUp || hud->isDown);
        Press(key, false);
        EXPECT_FALSE(hud->isUp);
        EXPECT_FALSE(hud->isDown);
    }
}
