/*
 * Shows a turning preview inside a UI element. With a model path, BuildStage creates a stage with
 * a turntable, camera and light, and the element's ModelView displays what that camera draws;
 * without one, Update imitates a turn by changing the element's width. A set stage_ means a stage
 * exists, and BuildStage then does nothing, so DropStage must come before a change of model. The
 * stage is dropped on disabling and built again on enabling, while the chosen model, angle and hat
 * are kept for the next build.
 */
#include "game/ui/shops/SkinPreview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/hero/BuilderParts.h"

namespace {

constexpr const char* kIdleController = "animators/Hero.controller.json";
constexpr float kFieldOfView = 30.0f;  // degrees, vertical: little perspective on a small view
constexpr float kMargin = 1.12f;       // room around the body (the idle clip moves the arms)

/// The rig's extent about its turntable's axis (the stage's origin): height range and
/// the radius of the circle its vertices sweep while turning.
struct Extent {
    // The limits start reversed so that the first vertex replaces both. If they are still reversed
    // at the end, no vertex was found.
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    float radius = 0.0f;
};

Extent ExtentOf(const engine::GameObject& rig) {
    Extent extent;
    for (const engine::MeshRenderer* renderer :
         rig.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->mesh) continue;
        // World coordinates serve as stage coordinates because BuildStage leaves the stage at the
        // origin.
        const glm::mat4 toStage = renderer->transform().LocalToWorld();
        for (const engine::MeshVertex& vertex : renderer->mesh->vertices()) {
            const glm::vec3 at(toStage * glm::vec4(vertex.position, 1.0f));
            extent.bottom = std::min(extent.bottom, at.y);
            extent.top = std::max(extent.top, at.y);
            // The distance is taken from the vertical axis only: a vertex at x 0.3 and z 0.4
            // sweeps a circle of radius 0.5 at any height.
            extent.radius = std::max(extent.radius, std::sqrt(at.x * at.x + at.z * at.z));
        }
    }
    if (extent.top < extent.bottom) return {0.0f, 2.0f, 1.0f};  // nothing loaded: a hero's size
    return extent;
}

}  // namespace

void SkinPreview::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("turnSeconds", turnSeconds);
    visitor.Field("sideWidth", sideWidth);
    visitor.Field("model", model);
    visitor.Field("rigged", rigged);
}

float SkinPreview::WidthAt(float angle) const {
    const float facing = std::cos(glm::radians(angle));
    // The lower bound keeps the picture from vanishing edge-on. With a sideWidth of 0.2, angles 0,
    // 60, 90 and 180 give widths 1, 0.5, 0.2 and 1.
    return std::max(std::abs(facing), sideWidth);
}

std::string SkinPreview::HeroModel(int skin) {
    return "characters/Hero" + std::to_string(skin) + ".glb";
}

std::string SkinPreview::SidekickModel(int id) {
    return "characters/Sidekick" + std::to_string(id) + ".glb";
}

std::string SkinPreview::GauntletModel(int id) {
    return "characters/Gauntlet" + std::to_string(id) + ".glb";
}

std::string SkinPreview::ViewName() const {
    // The instance id gives each element a view name of its own, so previews open together do not
    // draw into the same view.
    return "SkinPreview" + std::to_string(gameObject().InstanceId());
}

void SkinPreview::ShowModel(const std::string& path) {
    DropStage();
    model = path;
    angle_ = 0.0f;
    // Before Start, or while disabled, only the path is remembered; Start or OnEnable builds the
    // stage later.
    if (started_ && IsActiveAndEnabled()) BuildStage();
}

void SkinPreview::Start() {
    // Read before the first Update, which overwrites this scale with a fraction of it.
    frontWidth_ = transform().localScale.x;
    started_ = true;
    BuildStage();
}

void SkinPreview::OnEnable() {
    // An enable that comes before Start is ignored, since Start builds the stage itself.
    if (started_) BuildStage();
}

void SkinPreview::OnDisable() {
    DropStage();
}

void SkinPreview::OnDestroy() {
    DropStage();
}

void SkinPreview::Update() {
    // Zero or less means no turning, and it also protects the divisions below.
    if (turnSeconds <= 0.0f) return;
    // Unscaled time keeps the preview turning when game time is slowed or stopped.
    const float seconds = engine().time().unscaledDeltaTime;
    if (model.empty()) {
        // turnSeconds is the time of a half turn for the flat picture but of a quarter turn for a
        // model: a value of 2 gives 90 and 45 degrees a second.
        angle_ = std::fmod(angle_ + 180.0f * seconds / turnSeconds, 360.0f);
        transform().localScale.x = frontWidth_ * WidthAt(angle_);
        return;
    }
    if (!stage_) BuildStage();  // a scene load took the world's objects
    angle_ = std::fmod(angle_ + 90.0f * seconds / turnSeconds, 360.0f);
    if (turntable_) turntable_->transform().SetLocalEulerAngles({0.0f, angle_, 0.0f});
}

void SkinPreview::BuildStage() {
    if (model.empty() || stage_) return;
    engine::Engine& world = engine();
    engine::GameObject* stage = world.CreateGameObject("SkinPreviewStage");
    engine::GameObject* turntable = world.CreateGameObject("Turntable", stage);
    engine::GameObject* rig = world.CreateGameObject("Model", turntable);
    if (rigged) {
        builder::BuildRigBody(world, rig, model, 0.0f);
        rig->AddComponent<engine::Animator>()->controller = kIdleController;
    } else {
        PlaceRigid(*rig);
    }

    // Frame the whole body, whichever way it faces: the view's aspect is the element's.
    const Extent extent = ExtentOf(*rig);
    float aspect = 1.0f;
    // An element without a usable size keeps the aspect of 1, which avoids a division by zero.
    if (const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) {
        const engine::Rect box = rect->rect();
        if (box.width > 0.0f && box.height > 0.0f) aspect = box.width / box.height;
    }
    const float slope = std::tan(glm::radians(kFieldOfView * 0.5f));
    const float halfHeight = (extent.top - extent.bottom) * 0.5f * kMargin;
    const float halfWidth = extent.radius * kMargin;
    // The larger distance wins so that both height and width fit, and the radius is added because
    // the body's near side comes that much closer. For the fallback extent (height 2, radius 1,
    // aspect 1), 1.12 / 0.268 is about 4.18, so the camera stands at about 5.18.
    const float distance =
        std::max(halfHeight / slope, halfWidth / (slope * aspect)) + extent.radius;
    const float middle = (extent.top + extent.bottom) * 0.5f;

    // The hero faces +Z: the camera stands in front of it, looking back.
    engine::GameObject* eye = world.CreateGameObject("Camera", stage);
    eye->transform().localPosition = {0.0f, middle, distance};
    eye->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    // The body stays within one radius of the axis, so two radii on either side leave slack; the
    // minimum keeps the near plane in front of the camera.
    camera->nearClipPlane = std::max(0.05f, distance - 2.0f * extent.radius);
    camera->farClipPlane = distance + 2.0f * extent.radius;
    camera->targetView = ViewName();

    // A key light from the upper left of the viewer; the world's ambient fills the shade.
    engine::GameObject* key = world.CreateGameObject("KeyLight", stage);
    key->transform().SetLocalEulerAngles({40.0f, 150.0f, 0.0f});
    auto* light = key->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.1f;
    light->shadows = false;

    stage_ = stage;
    turntable_ = turntable;
    // A rebuilt stage continues from the angle it had, while ShowModel has reset it to 0 for a new
    // model.
    turntable->transform().SetLocalEulerAngles({0.0f, angle_, 0.0f});

    auto* view = gameObject().GetComponent<engine::ui::ModelView>();
    if (!view) view = gameObject().AddComponent<engine::ui::ModelView>();
    view->view = ViewName();
    // Comes last because it needs turntable_ and the finished rig.
    PlaceHat();
}

void SkinPreview::ShowHat(const std::string& path, float scale) {
    // Remembered even when there is no stage, as BuildStage places the hat again. An empty path
    // takes the hat off.
    hat_ = path;
    hatScale_ = scale;
    PlaceHat();
}

void SkinPreview::PlaceHat() {
    if (engine::GameObject* old = hatObject_.get()) {
        old->SetActive(false);
        engine().Destroy(old);
    }
    hatObject_ = nullptr;
    if (hat_.empty() || !rigged || !turntable_) return;
    // The path starts at the "Model" object from BuildStage and must match the names in the rig's
    // hierarchy.
    engine::GameObject* head = turntable_->transform().Find("Model/Hips/Torso/Head");
    const std::shared_ptr<engine::Model> loaded = engine().resources().Load<engine::Model>(hat_);
    if (!head || !loaded) {
        engine::Log::Warn("shops: cannot wear " + hat_);
        return;
    }
    engine::GameObject* worn = engine().CreateGameObject("Hat", head);
    worn->transform().localScale = glm::vec3(hatScale_);
    for (const engine::ModelPart& part : loaded->parts) {
        auto* renderer =
            engine().CreateGameObject(part.mesh->name(), worn)->AddComponent<engine::MeshRenderer>();
        renderer->mesh = part.mesh;
        renderer->material = part.material;
    }
    hatObject_ = worn;
}

void SkinPreview::PlaceRigid(engine::GameObject& holder) {
    const std::shared_ptr<engine::Model> loaded = engine().resources().Load<engine::Model>(model);
    // The holder stays empty on failure, and ExtentOf then frames its fallback size.
    if (!loaded) {
        engine::Log::Warn("shops: no model " + model);
        return;
    }
    // The model turns about the middle of its footprint.
    const glm::vec3 middle = loaded->bounds.center();
    // A footprint centred at x 0.5 and z -0.2 puts the holder at -0.5 and 0.2, so the centre lands
    // on the axis; the height is left alone.
    holder.transform().localPosition = {-middle.x, 0.0f, -middle.z};
    for (const engine::ModelPart& part : loaded->parts) {
        auto* renderer =
            engine().CreateGameObject(part.mesh->name(), &holder)->AddComponent<engine::MeshRenderer>();
        renderer->mesh = part.mesh;
        renderer->material = part.material;
    }
}

void SkinPreview::DropStage() {
    // A repeated call, such as OnDestroy after OnDisable, finds no stage and only clears the
    // references again.
    if (engine::GameObject* stage = stage_.get()) {
        stage->SetActive(false);  // out of this frame's drawing at once
        engine().Destroy(stage);
    }
    stage_ = nullptr;
    turntable_ = nullptr;
    hatObject_ = nullptr;  // went with the stage
}
