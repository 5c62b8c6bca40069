#pragma once
// Animator: plays an animator controller on a rig of child objects. Clips move
// the local rotation / position of descendants found by joint name (only the
// channels some clip animates are written); clip events call operations by
// name on this object's components (SendMessageToComponents); state behaviours
// named in the controller are told when their state is entered.
//
// The controller is loaded on first use from the `controller` content path
// (or given with SetController). The AnimationSystem (InstallAnimation) steps
// the animator in FramePhase::Animation with scaled time × `speed`.
// A name the controller lacks (parameter, state) or an event no component
// takes is logged once per name and otherwise ignored.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AnimatorStateMachine.h"
#include "PoseEvaluator.h"
#include "StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

class Animator final : public Component, private AnimatorSink {
    ENGINE_COMPONENT(Animator)
public:
    Animator() = default;
    /// Copies the settings; the copy builds its own state, rig and behaviours.
    Animator(const Animator& other);

    /// Content path of the controller, e.g. "animations/hero/Hero.controller.json".
    std::string controller;
    /// Playback rate multiplier, >= 0 (1 = as authored, 0 = frozen).
    float speed = 1.0f;

    void VisitFields(FieldVisitor& visitor) override;

    /// Uses `runtimeController` instead of the `controller` path; restarts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> runtimeController);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);

    /// Starts `state` at once at `normalizedTime` (0..1), cancelling a cross-fade.
    void Play(std::string_view state, float normalizedTime = 0.0f);

    /// The playing state ("" without a controller); the outgoing one during a cross-fade.
    std::string currentStateName();
    /// Passes of the playing state: 0..1 in the first, then 1..2 (see AnimatorStateMachine).
    float normalizedTime();
    bool IsInTransition();

    /// Runs the state machine for `deltaSeconds` of game time (scaled by `speed`),
    /// delivers entries and events, and poses the rig. Called by AnimationSystem.
    void Advance(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateEntered(int state, const std::string& stateName) override;
    void OnAnimationEvent(const std::string& function, const std::string& argument) override;

    /// Loads and binds on first use; false while there is no usable controller.
    bool Ready();
    void Build(std::shared_ptr<const AnimatorController> runtimeController);
    Rig BindRig();
    void CreateBehaviours();
    void ApplyPose();
    void WarnOnce(const std::string& key, const std::string& text);
    void ReportParameter(bool accepted, std::string_view kind, std::string_view name);

    struct Joint {
        Ref<GameObject> object;
        bool position = false;  // some clip animates its position
        bool rotation = false;  // some clip animates its rotation
    };

    std::shared_ptr<const AnimatorController> runtimeController_;
    bool tried_ = false;
    std::unique_ptr<AnimatorStateMachine> machine_;
    std::unique_ptr<PoseEvaluator> evaluator_;
    std::vector<Joint> joints_;
    Pose pose_;
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    std::set<std::string> warned_;
    // Counts controller changes, so that notifications a replaced state machine
    // still delivers (a sink changed the controller mid-update) are dropped.
    uint64_t builds_ = 0;
    uint64_t updatingBuild_ = 0;
};

}  // namespace engine
