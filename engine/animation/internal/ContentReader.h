#pragma once
// ContentReader: checked reads from animation content JSON without exceptions
// (the web build cannot catch them). The first problem is kept as the error,
// named by its place in the document ("states[2].transitions[0].to"); later
// reads return their fallbacks so a parser can run to its end and then ask ok().
// Internal to engine/animation.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentReader {
public:
    bool ok() const { return error_.empty(); }
    /// The first problem met, "" when none.
    const std::string& error() const { return error_; }

    void Fail(std::string_view where, std::string_view what);

    /// The object member `key`, or nullptr (and an error when `required`) if absent.
    const nlohmann::json* Member(const nlohmann::json& object, std::string_view key,
                                 std::string_view where, bool required);
    /// An array member; nullptr (and an error when `required`) if absent or not an array.
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view key,
                                std::string_view where, bool required);

    float Number(const nlohmann::json& object, std::string_view key, std::string_view where,
                 std::optional<float> fallback);
    int Integer(const nlohmann::json& object, std::string_view key, std::string_view where,
                std::optional<int> fallback);
    bool Boolean(const nlohmann::json& object, std::string_view key, std::string_view where,
                 std::optional<bool> fallback);
    std::string String(const nlohmann::json& object, std::string_view key, std::string_view where,
                       std::optional<std::string> fallback);
    /// A member of exactly three numbers.
    glm::vec3 Vec3(const nlohmann::json& object, std::string_view key, std::string_view where);
    /// A rotation: "q": [w, x, y, z] (normalised here) or "euler": [x, y, z] in degrees,
    /// applied Z, then X, then Y like Transform's Euler angles.
    glm::quat Rotation(const nlohmann::json& object, std::string_view where);

    /// "where.key" or "where[index]", for naming nested places.
    static std::string Path(std::string_view where, std::string_view key);
    static std::string Path(std::string_view where, size_t index);

private:
    std::string error_;
};

}  // namespace engine
