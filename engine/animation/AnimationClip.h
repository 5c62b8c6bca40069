#pragma once
// AnimationClip: keyframed local rotations and positions of named joints, plus
// events that call an operation by name at a moment of the clip. Authored as
// content (see FORMAT.md); immutable once read.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Pose.h"

namespace engine {

struct RotationKey {
    float time = 0.0f;  ///< seconds from the clip's start, 0..length
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct PositionKey {
    float time = 0.0f;  ///< seconds from the clip's start, 0..length
    glm::vec3 value{0.0f};
};

enum class PositionInterpolation {
    Linear,  ///< straight lines between keys
    Smooth,  ///< cubic Hermite with Catmull-Rom tangents (passes through every key)
};

struct JointTrack {
    std::string joint;                   ///< name of the child object it moves
    std::vector<RotationKey> rotations;  ///< sorted by time; empty = rotation not animated
    std::vector<PositionKey> positions;  ///< sorted by time; empty = position not animated
    PositionInterpolation interpolation = PositionInterpolation::Linear;
};

struct AnimationEvent {
    float normalizedTime = 0.0f;  ///< 0..1 of the clip's length
    std::string function;         ///< operation called on the animator's object
    std::string argument;         ///< passed as the string argument ("" when none)
};

/// Which rig joint each track of a clip drives (-1: the rig has no such joint).
struct ClipBinding {
    std::vector<int> jointOfTrack;
};

class AnimationClip {
public:
    AnimationClip() = default;
    /// Keys and events in any order; they are sorted. `lengthSeconds` > 0.
    AnimationClip(float lengthSeconds, std::vector<JointTrack> tracks,
                  std::vector<AnimationEvent> events);

    float length() const { return length_; }  ///< seconds, > 0
    const std::vector<JointTrack>& tracks() const { return tracks_; }
    /// Sorted by normalised time.
    const std::vector<AnimationEvent>& events() const { return events_; }

    ClipBinding Bind(const Rig& rig) const;
    /// Writes the animated channels at `seconds` (clamped to 0..length) into
    /// `pose`; joints and channels the clip leaves alone keep their values.
    void Sample(float seconds, const ClipBinding& binding, Pose& pose) const;

    static glm::quat SampleRotation(const std::vector<RotationKey>& keys, float seconds);
    static glm::vec3 SamplePosition(const std::vector<PositionKey>& keys, float seconds,
                                    PositionInterpolation interpolation);

    /// Reads a clip document (FORMAT.md). On a problem returns nothing and sets `error`.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& document,
                                                 std::string& error);

private:
    float length_ = 1.0f;
    std::vector<JointTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
