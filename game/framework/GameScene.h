#pragma once
// GameScene: the script of a level scene ("Level1" ... "Level10"). On creation
// it shows the HUD (GamePanel) and activates the hero of the saved skin
// ("CurrentSkinNum"; a number outside `players` picks hero 0); one second into
// the level (game time) it tells the host ("onReqOperate" 2).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class GameScene final : public engine::Component {
    ENGINE_COMPONENT(GameScene)

public:
    /// The hero controller of the active hero: its "PlayerScript" component, when it has one.
    engine::Ref<engine::Component> playerScript;
    int currentPlayerId = 0;                               // index of the active hero in `players`
    std::vector<engine::Ref<engine::GameObject>> players;  // one hero per skin id (layout)

    /// "players".
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ChooseHero();
};
