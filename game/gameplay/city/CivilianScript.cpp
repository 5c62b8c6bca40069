/*
 * Moves one pedestrian by easing its facing toward randomly picked headings. Every Update runs the
 * heading timer and the easing, but the ground check, the rotation and the move happen only on the
 * frames that FramesPerStep lets through. heading_ is the goal and yaw_ the present facing, so
 * KeepToWalkableGround tests both and may get different answers.
 */
#include "game/gameplay/city/CivilianScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/CharacterController.h"
#include "game/gameplay/hero/GameTags.h"

void CivilianScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("speed", speed);
    visitor.Field("directionChangeInterval", directionChangeInterval);
    visitor.Field("maxHeadingChange", maxHeadingChange);
}

void CivilianScript::Awake() {
    controller = gameObject().GetComponent<engine::CharacterController>();
    animator_ = gameObject().GetComponent<engine::Animator>();
    frame_ = engine().random().Range(0, kFarFrames);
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
    // With a maxHeadingChange of 30, a heading of 10 draws from 0 to 40 and a heading of 350 from
    // 320 to 360.
    const float low = std::clamp(heading_ - maxHeadingChange, 0.0f, 360.0f);
    const float high = std::clamp(heading_ + maxHeadingChange, 0.0f, 360.0f);
    heading_ = engine().random().Range(low, high);
    targetRotation_ = {0.0f, heading_, 0.0f};
}

bool CivilianScript::KeepToWalkableGround() {
    // With no areas set, or no navigation grid, the ground counts as clear and the heading is left
    // alone.
    if (areas_ == 0) return true;
    const auto* world = engine().Service<engine::NavigationWorld>();
    if (!world) return true;
    const glm::vec3 at = transform().position();
    auto clear = [&](float degrees) {
        const float r = glm::radians(degrees);
        return world->grid().WalkableAt(
            {at.x + std::sin(r) * kLookAhead, at.z + std::cos(r) * kLookAhead}, areas_);
    };
    if (!clear(heading_)) {
        // The remainder keeps the heading in range: 300 becomes 480, then 120.
        heading_ = std::fmod(heading_ + 180.0f, 360.0f);
        targetRotation_ = {0.0f, heading_, 0.0f};
    }
    return clear(yaw_);
}

int CivilianScript::FramesPerStep() {
    if (!hero_ || !hero_->activeInHierarchy()) {
        hero_ = nullptr;
        // The wait starts at zero, so the first call searches at once.
        heroSearchIn_ -= engine().time().deltaTime;
        if (heroSearchIn_ > 0.0f) return 1;
        heroSearchIn_ = 1.0f;
        hero_ = engine().FindWithTag(GameTags::Player);
        if (!hero_) return 1;
    }
    const glm::vec3 d = hero_->transform().position() - transform().position();
    // Height is ignored, and squares are compared to spare the root: 30 m gives 900, above 625 but
    // below 3600, so 2 frames.
    const float squared = d.x * d.x + d.z * d.z;
    if (squared > kFarDistance * kFarDistance) return kFarFrames;
    if (squared > kNearDistance * kNearDistance) return 2;
    return 1;
}

void CivilianScript::Update() {
    const float dt = engine().time().deltaTime;
    untilNext_ -= dt;
    // A long frame catches up: 0.2 s left, a 2.5 s frame and a 1 s interval make three picks and
    // leave 0.7 s. The floor on the interval lets the loop end even when the interval is zero.
    while (untilNext_ <= 0.0f) {
        NewHeading();
        untilNext_ += std::max(directionChangeInterval, 1e-3f);
    }
    // The cap of 1 prevents overshooting the target. The difference is not wrapped, so 350 to 10
    // turns back through 180.
    yaw_ += (targetRotation_.y - yaw_) * std::min(1.0f, dt * directionChangeInterval);

    const int frames = FramesPerStep();
    if (const bool far = frames == kFarFrames; far != far_) {
        far_ = far;
        if (engine::Animator* animator = animator_.get()) animator->SetEnabled(!far);
    }
    // Away from the hero, the frames it stood still are walked in one go.
    if (++frame_ % frames != 0) return;
    const bool clear = KeepToWalkableGround();
    transform().SetEulerAngles({0.0f, yaw_, 0.0f});
    // Facing off its ground it stands (still falling if in the air) until it has turned.
    if (engine::CharacterController* mover = controller.get())
        mover->SimpleMove(transform().forward() *
                          (clear ? speed * static_cast<float>(frames) : 0.0f));
}
