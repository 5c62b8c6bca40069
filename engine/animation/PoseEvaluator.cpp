/*
 * Samples a machine's playing state into a pose and, during a cross-fade, blends the incoming
 * state over it.
 */
#include "PoseEvaluator.h"

namespace engine {

PoseEvaluator::PoseEvaluator(std::shared_ptr<const AnimatorController> controller, Rig rig)
    : controller_(std::move(controller)), rig_(std::move(rig)) {
    // A state without a clip still gets an entry, so bindings_ can be indexed by state.
    for (const AnimatorStateDescription& state : controller_->states())
        bindings_.push_back(state.clip ? state.clip->Bind(rig_) : ClipBinding{});
}

// The machine must run on the same controller, because its state index selects the binding.
void PoseEvaluator::SampleInto(const AnimatorStateMachine& machine,
                               const AnimatorStateMachine::Playhead& playhead, Pose& pose) const {
    pose = rig_.restPose();
    const AnimatorStateDescription& state = controller_->states()[playhead.state];
    if (state.clip)
        state.clip->Sample(machine.ClipSeconds(playhead), bindings_[playhead.state], pose);
}

void PoseEvaluator::Evaluate(const AnimatorStateMachine& machine, Pose& out) {
    SampleInto(machine, machine.current(), out);
    if (!machine.IsInTransition()) return;
    SampleInto(machine, machine.next(), incoming_);
    // `out` already holds the outgoing pose and is blended in place.
    BlendPoses(out, incoming_, machine.transitionWeight(), out);
}

}  // namespace engine
