/*
 * Registers the hero and HUD component classes with the UI component factory and puts together the
 * hero's share of a level. The two functions do not call each other: the layout loader relies on
 * the first, a level scene on the second. The setup runs in a fixed order, with tags and the
 * animator hook first, because the heroes built after them carry a tag and a layer and play a
 * controller that names the hook.
 */
#include "game/gameplay/hero/HeroComponents.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/ComponentFactory.h"
#include "game/gameplay/hero/CameraHandle.h"
#include "game/gameplay/hero/FlyDown.h"
#include "game/gameplay/hero/FlyUpScript.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/gameplay/hero/GameTags.h"
#include "game/gameplay/hero/HeroBuilder.h"
#include "game/gameplay/hero/HeroKeys.h"
#include "game/gameplay/hero/HulkBehaviourScript.h"
#include "game/gameplay/hero/MagicMovingEffect.h"
#include "game/gameplay/hero/MagicRayEffect.h"
#include "game/gameplay/hero/MagicSwapEffect.h"
#include "game/gameplay/hero/PlayerController.h"
#include "game/gameplay/hero/PlayerHealth.h"
#include "game/gameplay/hero/PlayerScript.h"
#include "game/gameplay/hero/RotateCamera.h"
#include "game/gameplay/hero/RunPlayerController.h"
#include "game/webinput/GameButton.h"

// The loader finds a component by its class name, so a class that a layout names has to be in this
// list.
void RegisterHeroComponents() {
    engine::ui::ComponentFactory::Register<GamePanel>();
    engine::ui::ComponentFactory::Register<GameButton>();
    engine::ui::ComponentFactory::Register<RunPlayerController>();
    engine::ui::ComponentFactory::Register<PlayerScript>();
    engine::ui::ComponentFactory::Register<PlayerController>();
    engine::ui::ComponentFactory::Register<PlayerHealth>();
    engine::ui::ComponentFactory::Register<CameraHandle>();
    engine::ui::ComponentFactory::Register<FlyUpScript>();
    engine::ui::ComponentFactory::Register<FlyDown>();
    engine::ui::ComponentFactory::Register<RotateCamera>();
    engine::ui::ComponentFactory::Register<HeroKeys>();
    engine::ui::ComponentFactory::Register<MagicRayEffect>();
    engine::ui::ComponentFactory::Register<MagicMovingEffect>();
    engine::ui::ComponentFactory::Register<MagicSwapEffect>();
}

std::vector<engine::Ref<engine::GameObject>> BuildHeroSetup(engine::Engine& engine, int skins) {
    GameTags::Register(engine.tags());
    // The string has to match the "type" that the controller file gives its state hooks. Without
    // an animation service this step is skipped and the heroes are still built.
    if (auto* animation = engine.Service<engine::AnimationSystem>())
        animation->RegisterBehaviour<HulkBehaviourScript>("HulkBehaviourScript");
    auto heroes = hero::BuildHeroes(engine, skins);
    hero::BuildCameraRig(engine);
    // The keys sit on an object of their own, so switching a hero off does not stop them.
    engine.CreateGameObject("HeroKeys")->AddComponent<HeroKeys>();
    return heroes;
}
