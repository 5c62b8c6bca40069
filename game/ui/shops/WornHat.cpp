/*
 * Puts a hat on the nearest SkinPreview above when this element is enabled, and takes it off when
 * disabled.
 */
#include "game/ui/shops/WornHat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/shops/SkinPreview.h"

std::string WornHat::HatModel(int id) {
    return "characters/Hat" + std::to_string(id) + ".glb";
}

void WornHat::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("model", model);
    visitor.Field("scale", scale);
}

SkinPreview* WornHat::Preview() const {
    for (engine::GameObject* up = transform().parent(); up; up = up->transform().parent())
        if (auto* preview = up->GetComponent<SkinPreview>()) return preview;
    return nullptr;
}

void WornHat::OnEnable() {
    if (SkinPreview* preview = Preview()) preview->ShowHat(model, scale);
}

void WornHat::OnDisable() {
    SkinPreview* preview = Preview();
    // If another hat was enabled before this one went off, the preview already holds that model,
    // and the comparison leaves it on.
    if (preview && preview->hat() == model) preview->ShowHat("", 1.0f);
}
