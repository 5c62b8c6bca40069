#pragma once
// ZoPPLoad: a holder of one object template set with the layout; no behaviour.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ZoPPLoad final : public engine::Component {
    ENGINE_COMPONENT(ZoPPLoad)

public:
    engine::Ref<engine::GameObject> prefab;  // set with the layout

    void VisitFields(engine::FieldVisitor& visitor) override { visitor.Field("prefab", prefab); }
};
