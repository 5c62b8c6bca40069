#pragma once
// ZoADMask: a full-screen mask that the host lifts with abMask; hidden before
// the first frame and again on every abMask, whatever its argument.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ZoADMask final : public engine::Component {
    ENGINE_COMPONENT(ZoADMask)

public:
    engine::Ref<engine::GameObject> View;  // the mask

    /// Hides the mask; `val` is not read.
    void Show(const std::string& val);

    void VisitFields(engine::FieldVisitor& visitor) override { visitor.Field("View", View); }

protected:
    void Start() override;
};
