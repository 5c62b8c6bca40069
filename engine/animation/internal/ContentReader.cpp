/*
 * Reads typed values from JSON content and records the first problem together with its path. A
 * failed read does not stop the caller: it returns a usable substitute, so a whole tree can be
 * read before the error is looked at. Lookups go through Member, which checks that the parent is
 * an object and that a required key is present; the typed readers then check the value's kind.
 */
#include "engine/animation/internal/ContentReader.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void ContentReader::Fail(std::string_view where, std::string_view what) {
    // Later failures never replace the first one.
    if (!error_.empty()) return;
    error_ = std::string(where) + ": " + std::string(what);
}

std::string ContentReader::Path(std::string_view where, std::string_view key) {
    // The root has an empty path, which avoids a leading dot. Steps build up as "states",
    // "states[2]", "states[2].name".
    if (where.empty()) return std::string(key);
    return std::string(where) + "." + std::string(key);
}

std::string ContentReader::Path(std::string_view where, size_t index) {
    return std::string(where) + "[" + std::to_string(index) + "]";
}

// Returns null both for an absent optional key, without an error, and after a recorded failure. A
// parent that is not an object is an error even when the key is optional. An explicit null value
// counts as present, so the typed readers reject it. The pointer refers into `object` and is not a
// copy.
const nlohmann::json* ContentReader::Member(const nlohmann::json& object, std::string_view key,
                                            std::string_view where, bool required) {
    if (!object.is_object()) {
        Fail(where, "expected an object");
        return nullptr;
    }
    auto found = object.find(key);
    if (found == object.end()) {
        if (required) Fail(Path(where, key), "missing");
        return nullptr;
    }
    return &*found;
}

const nlohmann::json* ContentReader::Array(const nlohmann::json& object, std::string_view key,
                                           std::string_view where, bool required) {
    const nlohmann::json* member = Member(object, key, where, required);
    if (member && !member->is_array()) {
        Fail(Path(where, key), "expected an array");
        return nullptr;
    }
    return member;
}

float ContentReader::Number(const nlohmann::json& object, std::string_view key,
                            std::string_view where, std::optional<float> fallback) {
    // Giving no fallback is what makes the key required; the same rule holds for the other readers
    // that take one.
    const nlohmann::json* member = Member(object, key, where, !fallback.has_value());
    if (!member) return fallback.value_or(0.0f);
    if (!member->is_number()) {
        Fail(Path(where, key), "expected a number");
        return fallback.value_or(0.0f);
    }
    const float value = member->get<float>();
    // 1e39 is a valid JSON number but too large for a float. The error is recorded and the value
    // is still returned.
    if (!std::isfinite(value)) Fail(Path(where, key), "expected a finite number");
    return value;
}

int ContentReader::Integer(const nlohmann::json& object, std::string_view key,
                           std::string_view where, std::optional<int> fallback) {
    const nlohmann::json* member = Member(object, key, where, !fallback.has_value());
    if (!member) return fallback.value_or(0);
    // 2.0 is refused, since it is stored as a floating-point number.
    if (!member->is_number_integer()) {
        Fail(Path(where, key), "expected a whole number");
        return fallback.value_or(0);
    }
    return member->get<int>();
}

bool ContentReader::Boolean(const nlohmann::json& object, std::string_view key,
                            std::string_view where, std::optional<bool> fallback) {
    const nlohmann::json* member = Member(object, key, where, !fallback.has_value());
    if (!member) return fallback.value_or(false);
    // Numbers do not count as booleans: 0 and 1 are errors.
    if (!member->is_boolean()) {
        Fail(Path(where, key), "expected true or false");
        return fallback.value_or(false);
    }
    return member->get<bool>();
}

std::string ContentReader::String(const nlohmann::json& object, std::string_view key,
                                  std::string_view where, std::optional<std::string> fallback) {
    const nlohmann::json* member = Member(object, key, where, !fallback.has_value());
    if (!member) return fallback.value_or(std::string());
    if (!member->is_string()) {
        Fail(Path(where, key), "expected a string");
        return fallback.value_or(std::string());
    }
    return member->get<std::string>();
}

namespace {

// Reads `count` numbers from an array into `out`; false if it is not such an array.
bool ReadNumbers(const nlohmann::json& array, size_t count, float* out) {
    // The count has to match exactly; a longer array is refused, not cut short.
    if (!array.is_array() || array.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!array[i].is_number()) return false;
        out[i] = array[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

}  // namespace

glm::vec3 ContentReader::Vec3(const nlohmann::json& object, std::string_view key,
                              std::string_view where) {
    const nlohmann::json* member = Member(object, key, where, true);
    float values[3] = {0.0f, 0.0f, 0.0f};
    // A null member was already reported by Member. On a bad element the numbers before it remain:
    // [1, "a", 3] records the error and returns (1, 0, 0).
    if (member && !ReadNumbers(*member, 3, values)) Fail(Path(where, key), "expected 3 numbers");
    return {values[0], values[1], values[2]};
}

glm::quat ContentReader::Rotation(const nlohmann::json& object, std::string_view where) {
    // "q" takes precedence when both forms are given; "euler" is then not looked at.
    if (const nlohmann::json* q = Member(object, "q", where, false)) {
        float wxyz[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        if (!ReadNumbers(*q, 4, wxyz)) {
            Fail(Path(where, "q"), "expected 4 numbers [w, x, y, z]");
            return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        }
        const glm::quat rotation(wxyz[0], wxyz[1], wxyz[2], wxyz[3]);
        const float length = glm::length(rotation);
        // A length this close to zero gives no direction to normalise, and the division below
        // would blow up.
        if (length < 1e-6f) {
            Fail(Path(where, "q"), "a rotation cannot be all zeros");
            return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        }
        // Content need not be unit length: [2, 0, 0, 0] becomes the identity.
        return rotation / length;
    }
    // Only tests that the key is there; Vec3 fetches it again and checks the numbers.
    if (Member(object, "euler", where, false)) {
        return Transform::EulerToQuat(Vec3(object, "euler", where));
    }
    // If `object` was not an object, Member has already recorded that and this message is dropped.
    Fail(where, "needs \"q\" [w, x, y, z] or \"euler\" [x, y, z] in degrees");
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace engine
