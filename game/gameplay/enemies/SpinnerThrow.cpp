/*
 * Launches copies of a template object in two stages. animate only sets the animator trigger; the
 * launch happens when a clip event reaches Throw by name through ReceiveMessage and the method
 * table, so its timing is set by the clip.
 */
#include "game/gameplay/enemies/SpinnerThrow.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

const engine::MethodTable<SpinnerThrow>& SpinnerThrow::Methods() {
    static const engine::MethodTable<SpinnerThrow> table = {
        {"animate", &SpinnerThrow::animate},
        {"Throw", &SpinnerThrow::Throw},
        {"Throw2", &SpinnerThrow::Throw2},
    };
    return table;
}

bool SpinnerThrow::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void SpinnerThrow::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("spinner", spinner);
    visitor.Field("shootSpeed", shootSpeed);
    visitor.Field("Captain", Captain);
    visitor.Field("anim", anim);
}

void SpinnerThrow::animate() {
    if (anim) anim->SetTrigger("Throw");
}

void SpinnerThrow::Throw() {
    if (!spinner || !Captain) return;
    const engine::Transform& from = Captain->transform();
    // The copy also takes the launch point's rotation. A template without a Rigidbody is still
    // copied but gets no push.
    engine::GameObject* copy = engine().Instantiate(*spinner, from.position(), from.rotation());
    if (auto* body = copy->GetComponent<engine::Rigidbody>())
        body->AddForce(from.forward() * shootSpeed);
}

void SpinnerThrow::Throw2() {
    engine::Log::Info("Throw");
}
