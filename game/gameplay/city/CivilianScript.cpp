#include "game/gameplay/city/CivilianScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/CharacterController.h"

void CivilianScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("speed", speed);
    visitor.Field("directionChangeInterval", directionChangeInterval);
    visitor.Field("maxHeadingChange", maxHeadingChange);
}

void CivilianScript::Awake() {
    controller = gameObject().GetComponent<engine::CharacterController>();
    SetHeading(static_cast<float>(engine().random().Range(0, 360)));
    // The heading routine starts at once: a first pick, then one every interval.
    NewHeading();
    untilNext_ = directionChangeInterval;
}

void CivilianScript::SetHeading(float degrees) {
    heading_ = degrees;
    targetRotation_ = {0.0f, heading_, 0.0f};
    yaw_ = heading_;
    transform().SetEulerAngles({0.0f, yaw_, 0.0f});
}

void CivilianScript::NewHeading() {
    const float low = std::clamp(heading_ - maxHeadingChange, 0.0f, 360.0f);
    const float high = std::clamp(heading_ + maxHeadingChange, 0.0f, 360.0f);
    heading_ = engine().random().Range(low, high);
    targetRotation_ = {0.0f, heading_, 0.0f};
}

void CivilianScript::KeepToWalkableGround() {
    if (areas_ == 0) return;
    const auto* world = engine().Service<engine::NavigationWorld>();
    if (!world) return;
    const glm::vec3 at = transform().position();
    const float r = glm::radians(heading_);
    const glm::vec2 ahead{at.x + std::sin(r) * kLookAhead, at.z + std::cos(r) * kLookAhead};
    if (world->grid().WalkableAt(ahead, areas_)) return;
    heading_ = std::fmod(heading_ + 180.0f, 360.0f);
    targetRotation_ = {0.0f, heading_, 0.0f};
}

void CivilianScript::Update() {
    const float dt = engine().time().deltaTime;
    untilNext_ -= dt;
    while (untilNext_ <= 0.0f) {
        NewHeading();
        untilNext_ += std::max(directionChangeInterval, 1e-3f);
    }
    KeepToWalkableGround();
    yaw_ += (targetRotation_.y - yaw_) * std::min(1.0f, dt * directionChangeInterval);
    transform().SetEulerAngles({0.0f, yaw_, 0.0f});
    if (engine::CharacterController* mover = controller.get())
        mover->SimpleMove(transform().forward() * speed);
}
