/*
 * Breaks the prop on a spinner's touch: the burst is copied at the prop's place and given its own
 * timed removal, so it outlives the prop.
 */
#include "game/gameplay/enemies/DestroyCube.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/hero/GameTags.h"

void DestroyCube::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("pieces", pieces);
    visitor.Field("piecesLifetime", piecesLifetime);
}

void DestroyCube::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject().CompareTag(GameTags::Spinner)) return;
    if (pieces) {
        engine::GameObject* burst =
            engine().Instantiate(*pieces, transform().position(), transform().rotation());
        engine().Destroy(burst, piecesLifetime);
        pieces = nullptr;  // one burst, however many spinners hit in this step
    }
    // Reached without `pieces` too: the prop then vanishes with no burst.
    engine().Destroy(&gameObject());
}
