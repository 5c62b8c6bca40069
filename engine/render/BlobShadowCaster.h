#pragma once
// BlobShadowCaster component: a soft dark disc on the ground under its object
// (characters, cars), drawn when the renderer's shadow mode is Blob, which
// the Auto mode picks on software rasterisers. The RenderSystem's ground
// probe finds the ground below; the disc fades as the object rises.
#include "engine/core/Component.h"

namespace engine {

class BlobShadowCaster : public Component {
    ENGINE_COMPONENT(BlobShadowCaster)

    float radius = 0.6f;      // metres on flat ground
    float opacity = 0.5f;     // darkness at the centre, 0..1
    float fadeHeight = 6.0f;  // metres above the ground where the disc is gone

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
