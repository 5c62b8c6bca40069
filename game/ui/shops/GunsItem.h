#pragma once
// GunsItem: one gun of the gun shop, on the gun's element in the shop's layout
// (shown while the gun is the one on display). The gun at position k has id k.
#include <string>

#include "engine/core/Component.h"

class GunsItem final : public engine::Component {
    ENGINE_COMPONENT(GunsItem)

public:
    int id = 0;
    std::string name;    // English
    std::string nameCh;  // Chinese
    int price = 0;       // coins
    int state = 0;       // 1 owned, 0 not (read from the saved key when shown)
    // Bar values, 0..1.
    float Damage = 0.0f;
    float Accuracy = 0.0f;
    float FireRate = 0.0f;
    float Portablity = 0.0f;
    float Bullets = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
};
