#pragma once
// Rig and Pose: the named joints a clip can move and one local transform per
// joint. A pose always covers every joint of its rig; channels a clip does not
// animate keep the rig's rest values, so a cross-fade also eases joints back
// to rest when the next clip leaves them alone.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JointPose {
    glm::vec3 position{0.0f};                    ///< local position, metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< local rotation
};

struct Pose {
    std::vector<JointPose> joints;  ///< one per joint of the rig, in the rig's order
};

class Rig {
public:
    /// Adds a joint with its rest transform; returns its index.
    int AddJoint(std::string name, const JointPose& rest);
    /// Index of the joint called `name`, or -1.
    int IndexOf(std::string_view name) const;

    size_t size() const { return names_.size(); }
    /// The pose with every joint at rest.
    const Pose& restPose() const { return rest_; }

private:
    std::vector<std::string> names_;
    Pose rest_;
};

/// `out` = `from` blended toward `to` by `weight` (0 = from, 1 = to): positions
/// lerp, rotations slerp along the shorter arc. `out` may alias either input.
void BlendPoses(const Pose& from, const Pose& to, float weight, Pose& out);

}  // namespace engine
