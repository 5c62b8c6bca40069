#pragma once
// BikeItem: one vehicle model of the menu scene, listed in MenuScene's
// `bikeItems`. Its state lives only here: the scene's value is the state at
// scene start, and the garage changes it while the scene is loaded.
#include <string>

#include "engine/core/Component.h"
#include "game/ui/shops/CarState.h"

class BikeItem final : public engine::Component {
    ENGINE_COMPONENT(BikeItem)

public:
    int id = 0;          // the vehicle's id (the garage pages by position)
    int price = 0;       // coins
    std::string name;    // shown by the garage, English
    std::string nameCh;  // Chinese
    CarState state = CarState::Not;

    void VisitFields(engine::FieldVisitor& visitor) override;
};
