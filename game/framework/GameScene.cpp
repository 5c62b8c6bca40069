/*
 * Starts a level in two steps: waking shows the HUD and switches on the hero of the saved skin,
 * and a one-second timer then reports to the host. `players` must be filled before the object
 * wakes, because the hero is picked in Awake.
 */
#include "game/framework/GameScene.h"

#include "engine/core/Engine.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/framework/UIManager.h"
#include "game/host/ClientIdeSystem.h"
#include "game/progress/BrawnManager.h"

void GameScene::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("players", players);
}

void GameScene::Awake() {
    UIManager::Instance().ShowPanel<GamePanel>();
    ChooseHero();
}

void GameScene::ChooseHero() {
    currentPlayerId = engine().settings().GetInt(BrawnManager::SaveCurrentSkin, 0);
    if (currentPlayerId < 0 || currentPlayerId >= static_cast<int>(players.size())) {
        if (!players.empty())
            engine::Log::Warn("GameScene: saved skin " + std::to_string(currentPlayerId) +
                              " has no hero in this level, hero 0 plays");
        currentPlayerId = 0;
    }
    // Switching all heroes off first leaves none active when the chosen entry is null.
    for (const auto& hero : players)
        if (hero) hero->SetActive(false);
    if (players.empty() || !players[currentPlayerId]) return;
    engine::GameObject& hero = *players[currentPlayerId];
    hero.SetActive(true);
    // playerScript stays unset when the hero has no such component.
    for (const auto& component : hero.components())
        if (component->TypeName() == "PlayerScript") playerScript = component.get();
}

void GameScene::Start() {
    Invoke([] { ClientIdeSystem::Control("onReqOperate", 2); }, 1.0f);
}
