#pragma once
// WornHat: one wearable of a turning 3D preview. While its element is active
// (WearEquip shows the one "CurrentWearNum" names), the preview above it
// (SkinPreview with a rigged model) wears `model` on its rig's Head joint,
// `scale` times the size made for the hero's head (a sidekick's head is bigger).
#include <string>

#include "engine/core/Component.h"

class SkinPreview;

class WornHat final : public engine::Component {
    ENGINE_COMPONENT(WornHat)

public:
    std::string model;   // "characters/HatN.glb"
    float scale = 1.0f;  // 1: the hero's head

    /// The model of wearable `id` ("characters/Hat<id>.glb").
    static std::string HatModel(int id);
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SkinPreview* Preview() const;
};
