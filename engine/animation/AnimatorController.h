#pragma once
// AnimatorController: the content side of an animator — its parameters, its
// states (each playing one clip), the transitions between them and the
// any-state transitions. Read from JSON (FORMAT.md); shared, never changed, by
// every animator that uses it. AnimatorStateMachine holds the per-animator state.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AnimationClip.h"

namespace engine {

enum class ParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultBool = false;   ///< Bool (and Trigger: always false)
    float defaultFloat = 0.0f;  ///< Float
    int defaultInt = 0;         ///< Int
};

enum class ConditionMode {
    IsTrue,    ///< Bool is true, or Trigger is set (the trigger is then consumed)
    IsFalse,   ///< Bool is false
    Greater,   ///< Float / Int  > threshold
    Less,      ///< Float / Int  < threshold
    Equals,    ///< Int == threshold
    NotEqual,  ///< Int != threshold
};

struct TransitionCondition {
    int parameter = 0;  ///< index into AnimatorController::parameters()
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0.0f;  ///< compared with Float / Int values
};

struct StateTransition {
    int destination = 0;                          ///< state index
    std::vector<TransitionCondition> conditions;  ///< all must hold
    /// When set, the transition may only start as the source's normalised time
    /// passes `exitTime`; an exit time below 1 comes round again on every loop.
    bool hasExitTime = false;
    float exitTime = 1.0f;             ///< normalised time of the source, >= 0
    float duration = 0.0f;             ///< cross-fade, seconds of animator time; 0 = cut
    float offset = 0.0f;               ///< normalised time the destination starts at, 0..1
    bool canTransitionToSelf = false;  ///< any-state transitions only
};

/// A hook attached to a state: created by type name by the component layer,
/// with its fields given as JSON (e.g. {"states": 5}).
struct StateBehaviourDescription {
    std::string type;
    nlohmann::json fields;
};

struct AnimatorStateDescription {
    std::string name;
    std::string clipPath;  ///< content path of the clip ("" when inline or none)
    /// nullptr: an empty state, which lasts 1 s and moves no joint.
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;                        ///< playback rate, >= 0
    bool loop = false;                         ///< wrap the clip (events fire once per loop)
    std::vector<StateTransition> transitions;  ///< checked in order; the first allowed wins
    std::vector<StateBehaviourDescription> behaviours;

    /// Seconds one pass of the state takes at speed 1.
    float length() const { return clip ? clip->length() : 1.0f; }
};

/// Gives the clip stored at a content path, or nullptr with `error` set.
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& path,
                                                                        std::string& error)>;

class AnimatorController {
public:
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorStateDescription>& states() const { return states_; }
    /// Checked before the current state's own transitions, in order.
    const std::vector<StateTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }

    /// -1 when there is no such parameter / state.
    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;

    /// Reads a controller document (FORMAT.md). Clips named by path are fetched
    /// through `clips` (may be empty when every clip is inline). On a problem
    /// returns nothing and sets `error`.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& document,
                                                      const ClipResolver& clips,
                                                      std::string& error);

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorStateDescription> states_;
    std::vector<StateTransition> anyState_;
    int defaultState_ = 0;
};

}  // namespace engine
