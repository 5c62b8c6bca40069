#pragma once
// SkinPreview: turns a skin's figure in the shop like a model on a turntable.
//
// With a `model` (a character glb, "characters/HeroN.glb"), the element shows
// it in 3D: a stage of its own in the world (the model on a turntable, a key
// light, a view camera framing all of it), drawn by the renderer into the
// element's rectangle through a ModelView. A `rigged` model (the hero skins, the
// sidekicks) is the hero's joint rig playing its idle clip; otherwise (the
// gauntlets) the model's parts stand as the file places them, centred on the
// turntable. The stage lives while the preview is enabled and goes with it, so
// a closed panel leaves nothing behind.
//
// Without a model the figure is drawn flat, seen from the front; a turn shows
// it narrowing to its side view (`sideWidth` of its width) and widening again,
// one half-turn every `turnSeconds`. Both turn in real time, so they keep
// turning while the game is paused.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class ModelView;
}

class SkinPreview final : public engine::Component {
    ENGINE_COMPONENT(SkinPreview)

public:
    float turnSeconds = 1.6f;  // seconds per half-turn, usually 1-3 (the 3D rig turns half as fast)
    float sideWidth = 0.4f;    // flat figures: side view's width over the front's (0..1)
    std::string model;         // the model to show in 3D; empty: the flat figure
    bool rigged = true;        // the model's meshes are the joints of the hero's rig

    /// The width factor at `angle` degrees of the turn: |cos| but never below sideWidth.
    float WidthAt(float angle) const;
    /// The model of hero skin `skin` ("characters/Hero<skin>.glb").
    static std::string HeroModel(int skin);
    /// The model of sidekick outfit `id` ("characters/Sidekick<id>.glb", on the hero's rig).
    static std::string SidekickModel(int id);
    /// The model of gauntlet style `id` ("characters/Gauntlet<id>.glb", one rigid piece).
    static std::string GauntletModel(int id);
    /// Shows another model (empty: none); the stage is rebuilt for it.
    void ShowModel(const std::string& path);
    /// A rigged model wears the rigid model `path` on its Head joint, `scale` times its
    /// size (empty: no hat); kept across stage rebuilds.
    void ShowHat(const std::string& path, float scale);
    /// The hat worn ("" for none).
    const std::string& hat() const { return hat_; }

    /// The stage in the world while a model is shown (null otherwise).
    engine::GameObject* stage() const { return stage_.get(); }
    /// The view name its camera draws into.
    std::string ViewName() const;
    /// The rig's turn, degrees about the vertical.
    float angle() const { return angle_; }

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildStage();
    void PlaceRigid(engine::GameObject& holder);
    void PlaceHat();
    void DropStage();

    float angle_ = 0.0f;  // degrees
    float frontWidth_ = 1.0f;
    bool started_ = false;
    engine::Ref<engine::GameObject> stage_;
    engine::Ref<engine::GameObject> turntable_;
    std::string hat_;
    float hatScale_ = 1.0f;
    engine::Ref<engine::GameObject> hatObject_;
};
