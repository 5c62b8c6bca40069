#pragma once
// PlayerHealth: a passive holder of a health value with its bar and damage
// flash settings. It only copies startingHealth into currentHealth when it is
// created; the hero's health that the game uses is PlayerScript's.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class PlayerHealth final : public engine::Component {
    ENGINE_COMPONENT(PlayerHealth)

public:
    int startingHealth = 100;
    int currentHealth = 0;
    engine::Ref<engine::ui::Slider> healthSlider;
    engine::Ref<engine::ui::Image> DamageImage;
    float flashSpeed = 5.0f;
    glm::vec4 flashColor{1.0f, 0.0f, 0.0f, 0.1f};
    bool damage = false;
    int amount = 5;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override { currentHealth = startingHealth; }
};
