/*
 * Turns a controller into running animation. The first call that needs one loads it and builds a
 * state machine, a pose evaluator and the hooks of each state; each step then advances the machine
 * and writes the pose to child objects. Parameter calls, queries and Play() all pass through
 * Ready(), so they also work before the first step. The machine calls back into this object while
 * it updates, and such a callback may change the controller, so builds_ and updatingBuild_ tell
 * whether a callback still belongs to the current one.
 */
#include "Animator.h"

#include "AnimationSystem.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// First descendant of `root` (depth first, children in order) called `name`.
GameObject* FindDescendant(const GameObject& root, std::string_view name) {
    // Tests a child before its descendants and finishes one branch before the next: with children
    // A and Hand, where A also holds a Hand, the one under A is found. The root itself is not
    // tested.
    for (GameObject* child : root.transform().children()) {
        if (child->name == name) return child;
        if (GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// tried_ stays false and no machine is copied, so the copy's first use runs Build() on the shared
// runtimeController_ without loading the path. warned_ starts empty, so the copy logs its own
// warnings.
Animator::Animator(const Animator& other)
    : Component(other),
      AnimatorSink(),
      controller(other.controller),
      speed(other.speed),
      runtimeController_(other.runtimeController_) {}

void Animator::VisitFields(FieldVisitor& visitor) {
    visitor.Field("controller", controller);
    visitor.Field("speed", speed);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> runtimeController) {
    // Marks the choice as made: after a null controller, Ready() returns false instead of loading
    // the path.
    tried_ = true;
    if (!runtimeController) {
        ++builds_;
        machine_.reset();
        evaluator_.reset();
        runtimeController_.reset();
        return;
    }
    Build(std::move(runtimeController));
}

// Key prefixes keep the kinds apart, so "state:Run" and "parameter:Run" are each logged once. The
// set survives a controller change, so a key already reported stays quiet.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) Log::Warn(text);
}

bool Animator::Ready() {
    if (machine_) return true;
    if (tried_) return false;
    // Set before loading, so a failed load is not repeated on every frame and call;
    // SetController() can still supply a controller later.
    tried_ = true;
    // Non-null here only in a copy, which reuses the controller of its source.
    std::shared_ptr<const AnimatorController> loaded = runtimeController_;
    if (!loaded && !controller.empty())
        loaded = engine().resources().Load<AnimatorController>(controller);
    if (!loaded) {
        if (controller.empty())
            WarnOnce("controller", "Animator on \"" + gameObject().name + "\" has no controller");
        return false;
    }
    Build(std::move(loaded));
    return true;
}

void Animator::Build(std::shared_ptr<const AnimatorController> runtimeController) {
    // Must come first, as BindRig() and CreateBehaviours() both read it.
    runtimeController_ = std::move(runtimeController);
    ++builds_;
    machine_ = std::make_unique<AnimatorStateMachine>(runtimeController_);
    evaluator_ = std::make_unique<PoseEvaluator>(runtimeController_, BindRig());
    CreateBehaviours();
}

// Joins the tracks of all states into one rig, with one entry per joint name. ApplyPose() pairs
// joints_ with the pose by index, so both must grow together; a joint without an object is added
// to neither.
Rig Animator::BindRig() {
    Rig rig;
    joints_.clear();
    for (const AnimatorStateDescription& state : runtimeController_->states()) {
        if (!state.clip) continue;
        for (const JointTrack& track : state.clip->tracks()) {
            int index = rig.IndexOf(track.joint);
            if (index < 0) {
                GameObject* object = FindDescendant(gameObject(), track.joint);
                if (!object) {
                    WarnOnce("joint:" + track.joint,
                             "Animator on \"" + gameObject().name + "\": no child object \"" +
                                 track.joint + "\" for the clip of state \"" + state.name + "\"");
                    continue;
                }
                const Transform& joint = object->transform();
                index =
                    rig.AddJoint(track.joint, JointPose{joint.localPosition, joint.localRotation});
                joints_.push_back(Joint{Ref<GameObject>(object)});
            }
            // Flags add up over all clips: if one clip only turns the arm and another only moves
            // it, both channels are written.
            joints_[index].position = joints_[index].position || !track.positions.empty();
            joints_[index].rotation = joints_[index].rotation || !track.rotations.empty();
        }
    }
    return rig;
}

void Animator::CreateBehaviours() {
    // One list per state, even if empty, so the machine's state index can be used directly.
    behaviours_.assign(runtimeController_->states().size(), {});
    const AnimationSystem* system = engine().Service<AnimationSystem>();
    for (size_t i = 0; i < runtimeController_->states().size(); ++i) {
        const AnimatorStateDescription& state = runtimeController_->states()[i];
        for (const StateBehaviourDescription& description : state.behaviours) {
            // Used when there is no system; otherwise CreateBehaviour() supplies the reason. A
            // behaviour that fails is left out and the others are kept.
            std::string error = "the animation module is not installed";
            std::unique_ptr<StateMachineBehaviour> behaviour =
                system ? system->CreateBehaviour(description, error) : nullptr;
            if (behaviour)
                behaviours_[i].push_back(std::move(behaviour));
            else
                Log::Error("Animator on \"" + gameObject().name + "\", state \"" + state.name +
                           "\": " + error);
        }
    }
}

void Animator::ReportParameter(bool accepted, std::string_view kind, std::string_view name) {
    if (accepted || !machine_) return;
    WarnOnce("parameter:" + std::string(name), "Animator on \"" + gameObject().name + "\": no " +
                                                   std::string(kind) + " parameter \"" +
                                                   std::string(name) + "\"");
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Ready()) ReportParameter(machine_->SetBool(name, value), "bool", name);
}

bool Animator::GetBool(std::string_view name) {
    if (!Ready()) return false;
    // A false result may be a real value, so a separate lookup decides whether to warn.
    ReportParameter(runtimeController_->ParameterIndex(name) >= 0, "bool", name);
    return machine_->GetBool(name);
}

void Animator::SetTrigger(std::string_view name) {
    if (Ready()) ReportParameter(machine_->SetTrigger(name), "trigger", name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (Ready()) ReportParameter(machine_->ResetTrigger(name), "trigger", name);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Ready()) ReportParameter(machine_->SetFloat(name, value), "float", name);
}

float Animator::GetFloat(std::string_view name) {
    if (!Ready()) return 0.0f;
    ReportParameter(runtimeController_->ParameterIndex(name) >= 0, "float", name);
    return machine_->GetFloat(name);
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Ready()) ReportParameter(machine_->SetInteger(name, value), "int", name);
}

int Animator::GetInteger(std::string_view name) {
    if (!Ready()) return 0;
    ReportParameter(runtimeController_->ParameterIndex(name) >= 0, "int", name);
    return machine_->GetInteger(name);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!Ready() || machine_->Play(state, normalizedTime)) return;
    WarnOnce("state:" + std::string(state),
             "Animator on \"" + gameObject().name + "\": no state \"" + std::string(state) + "\"");
}

std::string Animator::currentStateName() {
    return Ready() ? machine_->currentStateName() : "";
}

float Animator::normalizedTime() {
    return Ready() ? machine_->normalizedTime() : 0.0f;
}

bool Animator::IsInTransition() {
    return Ready() && machine_->IsInTransition();
}

void Animator::Advance(float deltaSeconds) {
    if (!Ready()) return;
    // If a callback raises builds_ from 3 to 4, this stays 3 and the remaining callbacks of the
    // same update are dropped.
    updatingBuild_ = builds_;
    // A negative speed counts as 0: a step of 0.02 s gives 0.03 s at speed 1.5 and 0 s at speed
    // -2.
    machine_->Update(deltaSeconds * std::max(speed, 0.0f), *this);
    // Callbacks may have cleared the controller or disabled this component, so both are tested
    // again before joints move.
    if (machine_ && IsActiveAndEnabled()) ApplyPose();
}

void Animator::ApplyPose() {
    evaluator_->Evaluate(*machine_, pose_);
    for (size_t i = 0; i < joints_.size() && i < pose_.joints.size(); ++i) {
        GameObject* joint = joints_[i].object.get();
        if (!joint) continue;
        // Channels that no clip animates keep the values other code gave them.
        if (joints_[i].position) joint->transform().localPosition = pose_.joints[i].position;
        if (joints_[i].rotation) joint->transform().localRotation = pose_.joints[i].rotation;
    }
}

void Animator::OnStateEntered(int state, const std::string& stateName) {
    if (updatingBuild_ != builds_ || state < 0 || static_cast<size_t>(state) >= behaviours_.size())
        return;
    // A hook may call SetController(), which refills behaviours_; this copy keeps the list and its
    // hooks alive until the loop ends.
    const std::vector<std::shared_ptr<StateMachineBehaviour>> hooks = behaviours_[state];
    for (const auto& hook : hooks) hook->OnStateEnter(*this, stateName);
}

void Animator::OnAnimationEvent(const std::string& function, const std::string& argument) {
    if (updatingBuild_ != builds_) return;
    if (gameObject().SendMessageToComponents(function, argument) > 0) return;
    WarnOnce("event:" + function, "Animator on \"" + gameObject().name +
                                      "\": no component takes the animation event \"" + function +
                                      "\"");
}

void Animator::OnEnable() {
    if (AnimationSystem* system = engine().Service<AnimationSystem>())
        system->Add(*this);
    else
        WarnOnce("system", "Animator on \"" + gameObject().name +
                               "\": the animation module is not installed");
}

void Animator::OnDisable() {
    if (AnimationSystem* system = engine().Service<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
