#pragma once
// WearEquip: shows the one wearable model picked by the saved "CurrentWearNum"
// (0 to 3; any other value, the default -1 included, shows none).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WearEquip final : public engine::Component {
    ENGINE_COMPONENT(WearEquip)

public:
    std::vector<engine::Ref<engine::GameObject>> wears;  // up to four models

    /// Hides every model, then shows the saved one.
    void Init();
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override { Init(); }
};
