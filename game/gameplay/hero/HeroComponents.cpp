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

namespace {
template <class T>
void RegisterClass() {
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterHeroComponents() {
    RegisterClass<GamePanel>();
    RegisterClass<GameButton>();
    RegisterClass<RunPlayerController>();
    RegisterClass<PlayerScript>();
    RegisterClass<PlayerController>();
    RegisterClass<PlayerHealth>();
    RegisterClass<CameraHandle>();
    RegisterClass<FlyUpScript>();
    RegisterClass<FlyDown>();
    RegisterClass<RotateCamera>();
    RegisterClass<HeroKeys>();
    RegisterClass<MagicRayEffect>();
    RegisterClass<MagicMovingEffect>();
    RegisterClass<MagicSwapEffect>();
}

std::vector<engine::Ref<engine::GameObject>> BuildHeroSetup(engine::Engine& engine, int skins) {
    GameTags::Register(engine.tags());
    if (auto* animation = engine.Service<engine::AnimationSystem>())
        animation->RegisterBehaviour<HulkBehaviourScript>("HulkBehaviourScript");
    auto heroes = hero::BuildHeroes(engine, skins);
    hero::BuildCameraRig(engine);
    engine.CreateGameObject("HeroKeys")->AddComponent<HeroKeys>();
    return heroes;
}
