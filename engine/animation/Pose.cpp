/*
 * Keeps a rig's joint names and rest transforms under shared indices, and blends two poses joint
 * by joint.
 */
#include "Pose.h"

#include <algorithm>

namespace engine {

int Rig::AddJoint(std::string name, const JointPose& rest) {
    // Both lists grow together, so a joint's index is valid in either.
    names_.push_back(std::move(name));
    rest_.joints.push_back(rest);
    return static_cast<int>(names_.size()) - 1;
}

int Rig::IndexOf(std::string_view name) const {
    // With duplicate names the first joint added wins.
    const auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

void BlendPoses(const Pose& from, const Pose& to, float weight, Pose& out) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    const size_t count = std::min(from.joints.size(), to.joints.size());
    out.joints.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const JointPose& a = from.joints[i];
        const JointPose& b = to.joints[i];
        out.joints[i].position = glm::mix(a.position, b.position, w);
        glm::quat target = b.rotation;
        // q and -q are the same rotation; a negative dot product means the sign given would take
        // the long way round.
        if (glm::dot(a.rotation, target) < 0.0f) target = -target;
        out.joints[i].rotation = glm::normalize(glm::slerp(a.rotation, target, w));
    }
}

}  // namespace engine
