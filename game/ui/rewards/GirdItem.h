#pragma once
// GirdItem: the cover of one nine-grid box.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class GirdItem final : public engine::Component {
    ENGINE_COMPONENT(GirdItem)

public:
    int id = 0;                           // box id 0..8
    int state = 0;                        // 0 covered, 1 opened
    engine::Ref<engine::GameObject> box;  // the cover

    /// Stores the state: 0 shows the cover, 1 hides it, other values change nothing else.
    void UpdateState(int value);

    void VisitFields(engine::FieldVisitor& visitor) override;
};
