#pragma once
// AnimationSystem: the animation module's service. It steps every enabled
// Animator once per frame in FramePhase::Animation (after timed calls, routines
// and tweens, before LateUpdate), with the frame's scaled delta time, and makes
// state behaviours by the type names the game registers.
//
// InstallAnimation(engine) provides the service, adds its frame step and
// registers the content loaders (paths are content files, e.g.
// "animations/hero/Hero.controller.json"; formats in FORMAT.md):
//   resources().Load<AnimatorController>(path)  clips named inside load with it
//   resources().Load<AnimationClip>(path)
//   resources().Load<AnimationCurve>(path)      e.g. the hero's jump curve
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AnimatorController.h"
#include "StateMachineBehaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Engine;

class AnimationSystem {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    /// Lets controllers attach behaviours of class T as {"type": typeName}.
    template <class T>
    void RegisterBehaviour(std::string typeName) {
        factories_[std::move(typeName)] = [] { return std::make_unique<T>(); };
    }
    /// A new behaviour of the described type with its fields set, or nullptr
    /// with `error` set (unknown type, unknown field, wrong kind of value).
    std::unique_ptr<StateMachineBehaviour> CreateBehaviour(
        const StateBehaviourDescription& description, std::string& error) const;

    /// Animators join while enabled and active (done by Animator itself).
    void Add(Animator& animator);
    void Remove(const Animator& animator);

    /// Advances every joined animator by `deltaSeconds`, in the order they joined.
    void Step(float deltaSeconds);

private:
    std::map<std::string, BehaviourFactory, std::less<>> factories_;
    std::vector<Ref<Animator>> animators_;
};

/// Provides the AnimationSystem service, its frame step and the loaders above.
AnimationSystem& InstallAnimation(Engine& engine);

}  // namespace engine
