/*
 * Switches between the gameplay camera and a temporary side view when a spinner enters the zone.
 * OnTriggerEnter places the view, slows time and starts a countdown; Update watches the countdown
 * and the time scale, and EndView puts the cameras back. viewing_ marks the span between the two,
 * so Update and OnDisable act only while a view is up.
 */
#include "game/gameplay/enemies/SpinnerDetection.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/gameplay/enemies/EnemyScript.h"
#include "game/gameplay/hero/GameTags.h"

namespace {
void SetCamera(const engine::Ref<engine::GameObject>& object, bool enabled) {
    if (!object) return;
    if (auto* camera = object->GetComponent<engine::Camera>()) camera->SetEnabled(enabled);
}
}  // namespace

void SpinnerDetection::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("mainCam", mainCam);
    visitor.Field("enemy", enemy);
    visitor.Field("viewSeconds", viewSeconds);
}

void SpinnerDetection::Start() {
    if (!mainCam) mainCam = engine().FindWithTag("MainCamera");
}

void SpinnerDetection::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GameTags::Spinner) || !enemy || enemy->death) return;
    playerCam = engine().Find("CameraX");
    if (playerCam) {
        // A side view of the enemy at chest height.
        const engine::Transform& body = enemy->transform();
        const glm::vec3 chest = body.position() + glm::vec3(0.0f, 1.2f, 0.0f);
        engine::Transform& view = playerCam->transform();
        // For an upright enemy the camera ends up 4 units to its right, 2 ahead and 2.2 above its
        // position (1.2 to the chest plus 1), so it looks slightly down.
        view.SetPosition(chest + body.right() * 4.0f + body.forward() * 2.0f +
                         glm::vec3(0.0f, 1.0f, 0.0f));
        view.LookAt(chest);
        SetCamera(playerCam, true);
    }
    if (mainCam) mainCam->SetActive(false);
    engine().time().timeScale = kSlowMotion;
    viewing_ = true;
    realLeft_ = viewSeconds;
}

void SpinnerDetection::Update() {
    if (!viewing_) return;
    // Unscaled time is needed here: at a time scale of 0.2, a scaled countdown of 5 s would last
    // 25 real seconds.
    realLeft_ -= engine().time().unscaledDeltaTime;
    if (engine().time().timeScale >= 1.0f || realLeft_ <= 0.0f) EndView();
}

void SpinnerDetection::OnDisable() {
    if (viewing_) EndView();
}

void SpinnerDetection::EndView() {
    viewing_ = false;
    SetCamera(playerCam, false);
    if (mainCam) mainCam->SetActive(true);
}
