#pragma once
// SpinnerThrow: a stand-alone spinner thrower. animate() fires the animator
// trigger "Throw"; the throw clip calls Throw(), which launches a copy of
// `spinner` from `Captain` along its forward. Throw2() only logs "Throw".
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"

class SpinnerThrow final : public engine::Component {
    ENGINE_COMPONENT(SpinnerThrow)

public:
    engine::Ref<engine::GameObject> spinner;  // template
    float shootSpeed = 50.0f;                 // force of a throw
    engine::Ref<engine::GameObject> Captain;  // launch point
    engine::Ref<engine::Animator> anim;

    void animate();
    void Throw();
    void Throw2();

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

private:
    static const engine::MethodTable<SpinnerThrow>& Methods();
};
