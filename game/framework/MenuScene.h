#pragma once
// MenuScene: the script of "MainScene". Before the scene's first frame: time
// scale 1 and the main menu (MainPanel); 0.5 s later (game time) it tells the
// host the menu is up ("onReqOperate" 1).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ui/shops/BikeItem.h"

class MenuScene final : public engine::Component {
    ENGINE_COMPONENT(MenuScene)

public:
    std::vector<engine::Ref<BikeItem>> bikeItems;  // the garage's vehicles, in order (scene)

    /// "bikeItems".
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
