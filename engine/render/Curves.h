#pragma once
// Curves over a normalised time 0..1 (a particle's age / lifetime): values
// between keys are linear; before the first key and after the last the end
// values hold. An empty curve is 1 everywhere (white for a gradient).
#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

template <class Value>
struct LinearKey {
    float time = 0.0f;  // 0..1
    Value value{};
};

template <class Value>
class Curve {
public:
    Curve() = default;
    /// Keys in any order.
    Curve(std::initializer_list<LinearKey<Value>> keys) : keys_(keys) { Sort(); }

    /// A curve from `start` at time 0 to `end` at time 1.
    static Curve Linear(Value start, Value end) { return Curve{{0.0f, start}, {1.0f, end}}; }

    void AddKey(float time, Value value) {
        keys_.push_back({time, value});
        Sort();
    }
    const std::vector<LinearKey<Value>>& keys() const { return keys_; }

    Value Evaluate(float time) const {
        if (keys_.empty()) return Value(1.0f);
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        const auto next =
            std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const LinearKey<Value>& key) { return t < key.time; });
        const auto previous = next - 1;
        const float span = next->time - previous->time;
        const float f = span > 0.0f ? (time - previous->time) / span : 1.0f;
        return glm::mix(previous->value, next->value, f);
    }

private:
    void Sort() {
        std::stable_sort(
            keys_.begin(), keys_.end(),
            [](const LinearKey<Value>& a, const LinearKey<Value>& b) { return a.time < b.time; });
    }
    std::vector<LinearKey<Value>> keys_;
};

using FloatCurve = Curve<float>;
using ColorGradient = Curve<glm::vec4>;  // RGBA 0..1

}  // namespace engine
