/*
 * Reads one JSON object of a level through getters that check type and range. Each getter fetches
 * its value through Field, and failures end in Fail, which throws a LevelError that starts with
 * the entry's path. Nested entries extend that path, so an error names its exact place. An entry
 * only points at the JSON, which must outlive it and stay unchanged meanwhile.
 */
#include "game/framework/LevelEntry.h"

#include <cmath>
#include <limits>

namespace {

std::string Key(std::string_view key) {
    return std::string(key);
}

bool IsFiniteNumber(const nlohmann::json& value) {
    // The type is tested first because get<double> throws the library's own error on a value that
    // is no number.
    return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

LevelEntry::LevelEntry(const nlohmann::json& json, std::string where)
    : json_(&json), where_(std::move(where)) {
    // where_ is set by now, so even this error carries the path.
    if (!json.is_object()) Fail("expected an object");
}

void LevelEntry::Fail(std::string_view message) const {
    throw LevelError(where_ + ": " + std::string(message));
}

bool LevelEntry::Has(std::string_view key) const {
    return json_->contains(Key(key));
}

// Returns a reference into the document, not a copy. Fail throws, so the end iterator is never
// read.
const nlohmann::json& LevelEntry::Field(std::string_view key) const {
    auto found = json_->find(Key(key));
    if (found == json_->end()) Fail("missing \"" + Key(key) + "\"");
    return *found;
}

std::string LevelEntry::Kind() const {
    return String("kind");
}

float LevelEntry::Number(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (!IsFiniteNumber(value)) Fail("\"" + Key(key) + "\" must be a number");
    const double number = value.get<double>();
    // Compared as a double before the cast, since converting a value beyond float's range is
    // undefined; 1e39 is refused here.
    if (std::fabs(number) > std::numeric_limits<float>::max())
        Fail("\"" + Key(key) + "\" is out of range");
    return static_cast<float>(number);
}

float LevelEntry::NumberOr(std::string_view key, float fallback) const {
    // The fallback stands in for a missing key only; a key with a wrong value, null included,
    // still fails. The other Or getters work alike.
    return Has(key) ? Number(key) : fallback;
}

int LevelEntry::Int(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (!IsFiniteNumber(value)) Fail("\"" + Key(key) + "\" must be a whole number");
    const double number = value.get<double>();
    // Judged by value, not by spelling: 2.0 passes as 2, while 2.5 and 3000000000 are refused. The
    // range test has to come before the cast.
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        Fail("\"" + Key(key) + "\" must be a whole number");
    return static_cast<int>(number);
}

int LevelEntry::IntOr(std::string_view key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
}

bool LevelEntry::BoolOr(std::string_view key, bool fallback) const {
    if (!Has(key)) return fallback;
    const nlohmann::json& value = Field(key);
    if (!value.is_boolean()) Fail("\"" + Key(key) + "\" must be true or false");
    return value.get<bool>();
}

std::string LevelEntry::String(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (!value.is_string()) Fail("\"" + Key(key) + "\" must be a text");
    return value.get<std::string>();
}

std::string LevelEntry::StringOr(std::string_view key, std::string fallback) const {
    return Has(key) ? String(key) : fallback;
}

// `place` is the wording for the error message, so single points and list elements share these
// checks.
glm::vec3 LevelEntry::ToPoint(const nlohmann::json& value, const std::string& place) const {
    const bool shaped = value.is_array() && (value.size() == 2 || value.size() == 3);
    if (!shaped) Fail(place + " must be [x, z] or [x, y, z]");
    float parts[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!IsFiniteNumber(value[i]) ||
            std::fabs(value[i].get<double>()) > std::numeric_limits<float>::max())
            Fail(place + " must hold numbers");
        parts[i] = static_cast<float>(value[i].get<double>());
    }
    // Two numbers lie on the ground plane: [4, 7] becomes x 4, y 0, z 7.
    if (value.size() == 2) return {parts[0], 0.0f, parts[1]};
    return {parts[0], parts[1], parts[2]};
}

glm::vec3 LevelEntry::Point(std::string_view key) const {
    return ToPoint(Field(key), "\"" + Key(key) + "\"");
}

glm::vec3 LevelEntry::PointOr(std::string_view key, glm::vec3 fallback) const {
    return Has(key) ? Point(key) : fallback;
}

glm::vec2 LevelEntry::Vec2(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    // The size is tested before the elements, because reading a missing index of a const array is
    // undefined.
    if (!value.is_array() || value.size() != 2 || !IsFiniteNumber(value[0]) ||
        !IsFiniteNumber(value[1]))
        Fail("\"" + Key(key) + "\" must be [a, b]");
    return {value[0].get<float>(), value[1].get<float>()};
}

std::size_t LevelEntry::Count(std::string_view key) const {
    // A missing list counts as empty, so loops over it simply do not run.
    if (!Has(key)) return 0;
    const nlohmann::json& value = Field(key);
    if (!value.is_array()) Fail("\"" + Key(key) + "\" must be a list");
    return value.size();
}

LevelEntry LevelEntry::Element(std::string_view key, std::size_t index) const {
    // Count also proves that the key holds a list, so the indexing below stays in bounds.
    if (index >= Count(key)) Fail("\"" + Key(key) + "\" has no element " + std::to_string(index));
    // Element 2 of "things" in an entry called "level" gets the path "level.things[2]". The
    // constructor refuses an element that is not an object.
    return LevelEntry(Field(key)[index],
                      where_ + "." + Key(key) + "[" + std::to_string(index) + "]");
}

glm::vec3 LevelEntry::PointAt(std::string_view key, std::size_t index) const {
    if (index >= Count(key)) Fail("\"" + Key(key) + "\" has no element " + std::to_string(index));
    // Points are plain arrays, so they cannot become entries; the index goes into the message
    // instead.
    return ToPoint(Field(key)[index], "\"" + Key(key) + "\"[" + std::to_string(index) + "]");
}

LevelEntry LevelEntry::Object(std::string_view key) const {
    // A missing key fails in Field under this entry's path, a value of the wrong type in the
    // constructor under the longer one.
    return LevelEntry(Field(key), where_ + "." + Key(key));
}
