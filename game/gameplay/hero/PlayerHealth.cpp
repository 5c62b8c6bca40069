/*
 * Lists the settings a field visitor can reach by name; currentHealth is left out because Awake
 * fills it from startingHealth.
 */
#include "game/gameplay/hero/PlayerHealth.h"

void PlayerHealth::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("startingHealth", startingHealth);
    visitor.Field("healthSlider", healthSlider);
    visitor.Field("DamageImage", DamageImage);
    visitor.Field("flashSpeed", flashSpeed);
    visitor.Field("flashColor", flashColor);
    visitor.Field("damage", damage);
    visitor.Field("amount", amount);
}
