/*
 * Turns clip documents into sorted keyframe data and samples that data into a pose. FromJson
 * passes one ContentReader through all its reads and builds a clip only if no problem was
 * recorded; the constructor then sorts keys and events, which the binary search used in sampling
 * depends on. To play a clip, Bind first maps its tracks to the joints of a rig by name, and
 * Sample then takes that binding with a time, so no names are looked up while sampling.
 */
#include "AnimationClip.h"

#include <algorithm>

#include "internal/ContentReader.h"

namespace engine {

namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys that share a time keep their authored order; the last of them starts the
    // following segment.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Index of the first key strictly after `seconds` (keys sorted, not empty).
template <class Key>
size_t FirstKeyAfter(const std::vector<Key>& keys, float seconds) {
    // With keys at 0, 1, 1 and 2, time 1 gives index 3, so the segment runs from the second key at
    // 1 to the key at 2. A time before all keys gives 0 and a time at or past the last gives the
    // size, so callers must handle both before indexing.
    const auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                        [](float t, const Key& key) { return t < key.time; });
    return static_cast<size_t>(after - keys.begin());
}

// Catmull-Rom slope at key i (units per second), one-sided at the ends.
glm::vec3 SlopeAt(const std::vector<PositionKey>& keys, size_t i) {
    // Clamping the neighbours makes the end slopes one-sided. For times 0, 1, 3 and values 0, 2, 9
    // the slopes are 2/1 = 2, then 9/3 = 3, then 7/2 = 3.5.
    const size_t before = i == 0 ? 0 : i - 1;
    const size_t after = std::min(i + 1, keys.size() - 1);
    const float span = keys[after].time - keys[before].time;
    // A single key, or neighbours at the same time, would divide by zero; the tangent is flat
    // instead.
    if (span <= 0.0f) return glm::vec3(0.0f);
    return (keys[after].value - keys[before].value) / span;
}

}  // namespace

AnimationClip::AnimationClip(float lengthSeconds, std::vector<JointTrack> tracks,
                             std::vector<AnimationEvent> events)
    : length_(lengthSeconds), tracks_(std::move(tracks)), events_(std::move(events)) {
    for (JointTrack& track : tracks_) {
        SortByTime(track.rotations);
        SortByTime(track.positions);
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) {
                         return a.normalizedTime < b.normalizedTime;
                     });
}

glm::quat AnimationClip::SampleRotation(const std::vector<RotationKey>& keys, float seconds) {
    if (keys.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const size_t next = FirstKeyAfter(keys, seconds);
    // Outside the keyed range the nearest key is held. These two returns also guarantee that next
    // - 1 and next are valid indices below.
    if (next == 0) return keys.front().value;
    if (next == keys.size()) return keys.back().value;
    const RotationKey& a = keys[next - 1];
    const RotationKey& b = keys[next];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    glm::quat target = b.value;
    // q and -q are the same rotation, so the sign is chosen that puts both ends on the shorter
    // arc.
    if (glm::dot(a.value, target) < 0.0f) target = -target;
    // Keys at 1 and 3 seconds sampled at 1.5 give a factor of 0.5 / 2 = 0.25. Normalising keeps
    // the result a unit quaternion despite rounding.
    return glm::normalize(glm::slerp(a.value, target, (seconds - a.time) / span));
}

glm::vec3 AnimationClip::SamplePosition(const std::vector<PositionKey>& keys, float seconds,
                                        PositionInterpolation interpolation) {
    if (keys.empty()) return glm::vec3(0.0f);
    const size_t next = FirstKeyAfter(keys, seconds);
    if (next == 0) return keys.front().value;
    if (next == keys.size()) return keys.back().value;
    const PositionKey& a = keys[next - 1];
    const PositionKey& b = keys[next];
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (seconds - a.time) / span;
    if (interpolation == PositionInterpolation::Linear) return glm::mix(a.value, b.value, s);

    // Slopes are per second, but the cubic runs over s from 0 to 1, so they are scaled by the
    // segment's duration: 3 units per second over 0.5 seconds becomes 1.5.
    const glm::vec3 m0 = SlopeAt(keys, next - 1) * span;
    const glm::vec3 m1 = SlopeAt(keys, next) * span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0 the weights are 1, 0, 0, 0, which gives a's value exactly; at s = 0.5 they are 0.5,
    // 0.125, 0.5 and -0.125.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * m1;
}

// Adds one entry per track, in track order and including the unmatched ones, because Sample pairs
// tracks and joints by index. A binding therefore fits only this clip and the joint order of this
// rig.
ClipBinding AnimationClip::Bind(const Rig& rig) const {
    ClipBinding binding;
    binding.jointOfTrack.reserve(tracks_.size());
    for (const JointTrack& track : tracks_)
        binding.jointOfTrack.push_back(rig.IndexOf(track.joint));
    return binding;
}

void AnimationClip::Sample(float seconds, const ClipBinding& binding, Pose& pose) const {
    // Time is held at the ends, not wrapped, so looping has to be worked out by the caller.
    const float t = std::clamp(seconds, 0.0f, length_);
    // A default-constructed binding has no entries, so sampling with it leaves the pose untouched.
    const size_t count = std::min(tracks_.size(), binding.jointOfTrack.size());
    for (size_t i = 0; i < count; ++i) {
        const int joint = binding.jointOfTrack[i];
        // The sign is tested before the cast, since -1 as size_t would be a huge index. The upper
        // bound covers a pose with fewer joints than the rig that was bound.
        if (joint < 0 || static_cast<size_t>(joint) >= pose.joints.size()) continue;
        const JointTrack& track = tracks_[i];
        // Without this test the sampler's identity fallback would overwrite a rotation the clip
        // does not animate.
        if (!track.rotations.empty())
            pose.joints[joint].rotation = SampleRotation(track.rotations, t);
        if (!track.positions.empty())
            pose.joints[joint].position = SamplePosition(track.positions, t, track.interpolation);
    }
}

namespace {

// Returns a track even when something was wrong with it; the caller must check the reader before
// using it.
JointTrack ReadTrack(ContentReader& reader, const nlohmann::json& entry, const std::string& where,
                     float length) {
    JointTrack track;
    track.joint = reader.String(entry, "joint", where, std::nullopt);
    // Tested only while no problem is recorded, so a name that failed to read is not also reported
    // as empty.
    if (reader.ok() && track.joint.empty())
        reader.Fail(ContentReader::Path(where, "joint"), "empty");

    const std::string mode = reader.String(entry, "interpolation", where, "linear");
    if (mode == "smooth")
        track.interpolation = PositionInterpolation::Smooth;
    else if (mode != "linear")
        reader.Fail(ContentReader::Path(where, "interpolation"),
                    "expected \"linear\" or \"smooth\"");

    // Both ends are allowed: a 2 second clip accepts keys at 0 and at 2.
    auto readTime = [&](const nlohmann::json& key, const std::string& at) {
        const float t = reader.Number(key, "t", at, std::nullopt);
        if (t < 0.0f || t > length) reader.Fail(ContentReader::Path(at, "t"), "outside 0..length");
        return t;
    };
    if (const nlohmann::json* keys = reader.Array(entry, "rotation", where, false)) {
        for (size_t k = 0; k < keys->size(); ++k) {
            const std::string at = ContentReader::Path(ContentReader::Path(where, "rotation"), k);
            RotationKey key;
            key.time = readTime((*keys)[k], at);
            key.value = reader.Rotation((*keys)[k], at);
            track.rotations.push_back(key);
        }
    }
    if (const nlohmann::json* keys = reader.Array(entry, "position", where, false)) {
        for (size_t k = 0; k < keys->size(); ++k) {
            const std::string at = ContentReader::Path(ContentReader::Path(where, "position"), k);
            PositionKey key;
            key.time = readTime((*keys)[k], at);
            key.value = reader.Vec3((*keys)[k], "v", at);
            track.positions.push_back(key);
        }
    }
    // Absent and empty key lists both end up here, as a track that would animate nothing.
    if (reader.ok() && track.rotations.empty() && track.positions.empty())
        reader.Fail(where, "a track needs \"rotation\" or \"position\" keys");
    return track;
}

}  // namespace

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& document,
                                                     std::string& error) {
    ContentReader reader;
    const float length = reader.Number(document, "length", "", std::nullopt);
    // Written as a negation so that NaN is rejected along with zero and negative lengths.
    if (reader.ok() && !(length > 0.0f)) reader.Fail("length", "must be above 0 seconds");

    std::vector<JointTrack> tracks;
    if (const nlohmann::json* list = reader.Array(document, "tracks", "", false)) {
        for (size_t i = 0; i < list->size(); ++i)
            tracks.push_back(
                ReadTrack(reader, (*list)[i], ContentReader::Path("tracks", i), length));
    }

    std::vector<AnimationEvent> events;
    if (const nlohmann::json* list = reader.Array(document, "events", "", false)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = ContentReader::Path("events", i);
            AnimationEvent event;
            event.normalizedTime = reader.Number((*list)[i], "time", where, std::nullopt);
            if (event.normalizedTime < 0.0f || event.normalizedTime > 1.0f)
                reader.Fail(ContentReader::Path(where, "time"), "outside 0..1");
            event.function = reader.String((*list)[i], "function", where, std::nullopt);
            if (reader.ok() && event.function.empty())
                reader.Fail(ContentReader::Path(where, "function"), "empty");
            event.argument = reader.String((*list)[i], "argument", where, "");
            events.push_back(std::move(event));
        }
    }

    // The single exit for problems found anywhere above, so partly read tracks and events never
    // reach a clip.
    if (!reader.ok()) {
        error = reader.error();
        return std::nullopt;
    }
    return AnimationClip(length, std::move(tracks), std::move(events));
}

}  // namespace engine
