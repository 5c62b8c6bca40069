/*
 * Logs once when a collision begins, not on each step the contact lasts, and changes nothing else.
 */
#include "game/gameplay/enemies/MagicDetect.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"

void MagicDetect::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Enemy", Enemy);
}

void MagicDetect::OnCollisionEnter(const engine::Collision& collision) {
    engine::Log::Info("O yes " + collision.gameObject().name);
}
