/*
 * Turns settings text into typed maps and back. Reading is driven by parser events: they update
 * the depth, section and key, and a plain value inside a known section is checked before it enters
 * the map of its kind. A bad value only adds a line to the dropped list and parsing goes on, while
 * a wrong root or a syntax error stops the parser and empties the values. Writing builds a small
 * JSON tree and dumps it.
 */
#include "SettingsDocument.h"

#include <nlohmann/json.hpp>

#include "JsonNumbers.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Other covers every name the reader does not know; such sections are passed over without a
// dropped entry.
enum class Section { Ints, Floats, Strings, Version, Other };

Section SectionNamed(std::string_view name) {
    if (name == "ints") return Section::Ints;
    if (name == "floats") return Section::Floats;
    if (name == "strings") return Section::Strings;
    if (name == "version") return Section::Version;
    return Section::Other;
}

const char* SectionName(Section section) {
    switch (section) {
        case Section::Ints:
            return "ints";
        case Section::Floats:
            return "floats";
        case Section::Strings:
            return "strings";
        case Section::Version:
            return "version";
        case Section::Other:
            break;
    }
    return "";
}

// Streams the document: depth 1 holds the sections, depth 2 the keys of a
// section. Anything nested deeper is skipped without being kept.
class DocumentReader final : public nlohmann::json_sax<json> {
public:
    explicit DocumentReader(SettingsReadResult& result) : result_(result) {}

    bool null() override { return Scalar(json()); }
    bool boolean(bool value) override { return Scalar(json(value)); }
    bool number_integer(number_integer_t value) override { return Scalar(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(json(value)); }
    bool number_float(number_float_t value, const string_t&) override {
        return Scalar(json(value));
    }
    bool string(string_t& value) override { return Scalar(json(std::move(value))); }
    bool binary(binary_t&) override { return Scalar(json()); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        if (skipping()) return true;
        if (depth_ == 1) {
            section_ = SectionNamed(name);
            sectionName_ = name;
        } else if (depth_ == 2) {
            key_ = std::move(name);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& failure) override {
        result_.error = failure.what();
        return false;
    }

private:
    bool skipping() const { return skipFrom_ > 0; }

    // Counts the container before the skip test, so Close stays balanced inside skipped parts too.
    // With {"ints":{"a":[1,2]}} the array opens at depth 3: "ints/a: not a plain value" is
    // recorded, skipFrom_ becomes 3, and 1 and 2 are ignored until the array closes.
    bool Open(bool object) {
        ++depth_;
        if (skipping()) return true;
        if (depth_ == 1 && !object) return Fail("not a JSON object");
        if (depth_ == 2 && (!object || section_ == Section::Version)) {
            if (section_ != Section::Other) Drop(sectionName_, "not an object of values");
            skipFrom_ = depth_;
        } else if (depth_ == 2 && section_ == Section::Other) {
            skipFrom_ = depth_;  // a section of a later version: not ours to read
        } else if (depth_ == 3) {
            Drop(std::string(SectionName(section_)) + "/" + key_, "not a plain value");
            skipFrom_ = depth_;
        }
        return true;
    }

    bool Close() {
        // Compared before the depth goes down, so only the container that began the skip ends it;
        // containers nested inside it close at a greater depth.
        if (skipFrom_ == depth_) skipFrom_ = 0;
        --depth_;
        return true;
    }

    // Depth 0 means the whole document is a bare value such as 42. At depth 1 the version only has
    // to be an integer: it is neither kept nor compared. Store is reached at depth 2 alone, since
    // anything deeper is being skipped.
    bool Scalar(const json& value) {
        if (skipping()) return true;
        if (depth_ == 0) return Fail("not a JSON object");
        if (depth_ == 1) {
            if (section_ == Section::Version && !JsonToInt(value))
                Drop("version", "not an integer");
            else if (section_ != Section::Version && section_ != Section::Other)
                Drop(sectionName_, "not an object of values");
            return true;
        }
        Store(value);
        return true;
    }

    // The older entry is erased only once the new value has passed its check. So "A" under ints
    // and then under strings ends as a string, while an unusable later "A" is dropped and the
    // earlier value stays.
    void Store(const json& value) {
        SettingsValues& values = result_.values;
        const std::string where = std::string(SectionName(section_)) + "/" + key_;
        // A key has one kind: a later entry replaces an earlier one of another kind.
        auto replace = [&values, this] {
            values.ints.erase(key_);
            values.floats.erase(key_);
            values.strings.erase(key_);
        };
        switch (section_) {
            case Section::Ints:
                if (const std::optional<int> number = JsonToInt(value)) {
                    replace();
                    values.ints[key_] = *number;
                } else {
                    Drop(where, value.is_number() ? "not a whole number in the int range"
                                                  : "not an integer");
                }
                break;
            case Section::Floats:
                if (const std::optional<float> number = JsonToFloat(value)) {
                    replace();
                    values.floats[key_] = *number;
                } else {
                    Drop(where, value.is_number() ? "outside the float range" : "not a number");
                }
                break;
            case Section::Strings:
                if (value.is_string()) {
                    replace();
                    values.strings[key_] = value.get<std::string>();
                } else {
                    Drop(where, "not a string");
                }
                break;
            case Section::Version:
            case Section::Other:
                break;
        }
    }

    void Drop(const std::string& where, const char* why) {
        result_.dropped.push_back(where + ": " + why);
    }

    // The false travels back through the event handler and makes the parser stop.
    bool Fail(const char* why) {
        result_.error = why;
        return false;
    }

    SettingsReadResult& result_;
    // Number of containers now open, skipped ones included.
    int depth_ = 0;
    int skipFrom_ = 0;  // depth of the container being skipped, 0 when none
    Section section_ = Section::Other;
    std::string sectionName_;
    std::string key_;
};

}  // namespace

SettingsReadResult ReadSettingsDocument(std::string_view text) {
    SettingsReadResult result;
    DocumentReader reader(result);
    // The last argument makes the parse strict: text after the closing brace is an error.
    result.readable = json::sax_parse(text, &reader, json::input_format_t::json, true);
    // Values are stored while the text streams in, so a document cut off halfway has already
    // filled some maps. They are cleared to keep a failed read from passing on part of the
    // settings.
    if (!result.readable) {
        result.values = {};
        result.dropped.clear();
        if (result.error.empty()) result.error = "not a JSON object";
    }
    return result;
}

std::string WriteSettingsDocument(const SettingsValues& values) {
    // The braces build an object because every element is a pair starting with a string. All three
    // sections are written, even when empty.
    json document = {{"version", 1},
                     {"ints", json::object()},
                     {"floats", json::object()},
                     {"strings", json::object()}};
    for (const auto& [key, value] : values.ints) document["ints"][key] = value;
    // The float widens to double without loss, so 0.1f is written as 0.10000000149011612 and not
    // as 0.1.
    for (const auto& [key, value] : values.floats) document["floats"][key] = value;
    for (const auto& [key, value] : values.strings) document["strings"][key] = value;
    // Indents by one space and leaves non-ASCII text unescaped. Bytes that are not valid UTF-8
    // become the replacement character; the default handler would throw instead.
    return document.dump(1, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
