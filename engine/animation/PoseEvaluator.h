#pragma once
// PoseEvaluator: turns an animator's playheads into a pose of one rig — the
// playing state's clip sampled over the rest pose, blended with the incoming
// state's during a cross-fade. Clip-to-rig bindings are made once.
#include <memory>
#include <vector>

#include "AnimatorStateMachine.h"
#include "Pose.h"

namespace engine {

class PoseEvaluator {
public:
    PoseEvaluator(std::shared_ptr<const AnimatorController> controller, Rig rig);

    const Rig& rig() const { return rig_; }
    /// Fills `out` with one joint pose per rig joint.
    void Evaluate(const AnimatorStateMachine& machine, Pose& out);

private:
    void SampleInto(const AnimatorStateMachine& machine,
                    const AnimatorStateMachine::Playhead& playhead, Pose& pose) const;

    std::shared_ptr<const AnimatorController> controller_;
    Rig rig_;
    std::vector<ClipBinding> bindings_;  // per state; empty for states without a clip
    Pose incoming_;
};

}  // namespace engine
