#pragma once
// LevelEntry: one JSON object of a level file, read with its place in the file
// ("Level3.json: things[4].wave[1]") named in every error. Required fields that
// are missing or of the wrong type throw LevelError; the ...Or readers give the
// fallback only when the field is absent (a present field of the wrong type is
// still an error, so a typo in a value is never silently ignored).
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

/// A level file that cannot be built; the message names the file and the place.
class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelEntry {
public:
    /// `json` must outlive the entry; `where` names it ("Level1.json: things[0]").
    LevelEntry(const nlohmann::json& json, std::string where);

    const nlohmann::json& Json() const { return *json_; }
    const std::string& Where() const { return where_; }
    /// The "kind" string (required).
    std::string Kind() const;

    bool Has(std::string_view key) const;
    float Number(std::string_view key) const;
    float NumberOr(std::string_view key, float fallback) const;
    int Int(std::string_view key) const;
    int IntOr(std::string_view key, int fallback) const;
    bool BoolOr(std::string_view key, bool fallback) const;
    std::string String(std::string_view key) const;
    std::string StringOr(std::string_view key, std::string fallback) const;
    /// [x, y, z]; [x, z] is accepted as a point on the ground (y = 0).
    glm::vec3 Point(std::string_view key) const;
    glm::vec3 PointOr(std::string_view key, glm::vec3 fallback) const;
    glm::vec2 Vec2(std::string_view key) const;

    /// Number of elements of the array `key` (0 when absent; not an array is an error).
    std::size_t Count(std::string_view key) const;
    /// Element `index` of the array `key` as an entry (it must be an object).
    LevelEntry Element(std::string_view key, std::size_t index) const;
    /// Element `index` of the array `key` as a point ([x, z] or [x, y, z]).
    glm::vec3 PointAt(std::string_view key, std::size_t index) const;
    /// The object field `key` as an entry.
    LevelEntry Object(std::string_view key) const;

    /// Throws LevelError with "where: message".
    [[noreturn]] void Fail(std::string_view message) const;

private:
    const nlohmann::json& Field(std::string_view key) const;
    glm::vec3 ToPoint(const nlohmann::json& value, const std::string& place) const;

    const nlohmann::json* json_;
    std::string where_;
};
