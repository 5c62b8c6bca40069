/*
 * Evaluates keyed curves and reads them from JSON. The constructor sorts the keys, which lets
 * Evaluate find the segment by binary search; FromJson can therefore pass keys on in whatever
 * order they were written, once the reader has reported no problem.
 */
#include "AnimationCurve.h"

#include <algorithm>

#include "internal/ContentReader.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Besides holding the end values, these returns leave a key on each side of `time`, so both
    // `after` and `after - 1` can be dereferenced.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& k1 = *after;
    const CurveKey& k0 = *(after - 1);
    const float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;

    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per time unit, hence the factor span. With flat tangents, keys (0, 0)
    // and (2, 1) at time 0.5 give s = 0.25 and a value of 0.15625, a slow start compared with the
    // straight line's 0.25.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& document,
                                                       std::string& error) {
    ContentReader reader;
    std::vector<CurveKey> keys;
    if (const nlohmann::json* list = reader.Array(document, "keys", "", true)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = ContentReader::Path("keys", i);
            const nlohmann::json& entry = (*list)[i];
            CurveKey key;
            key.time = reader.Number(entry, "time", where, std::nullopt);
            key.value = reader.Number(entry, "value", where, std::nullopt);
            key.inTangent = reader.Number(entry, "inTangent", where, 0.0f);
            key.outTangent = reader.Number(entry, "outTangent", where, 0.0f);
            keys.push_back(key);
        }
    }
    if (!reader.ok()) {
        error = reader.error();
        return std::nullopt;
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace engine
