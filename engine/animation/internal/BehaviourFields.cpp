/*
 * Fills a behaviour's fields from JSON by letting the behaviour name them: VisitFields calls Field
 * once per field, and the binder looks up that name, checks the JSON kind and stores the value.
 * Fields the JSON does not mention keep the value they had. Names found are collected in bound_,
 * so Finish, which must come after the visit, can tell which keys no field claimed.
 */
#include "engine/animation/internal/BehaviourFields.h"

#include <set>

namespace engine {

namespace {

class JsonFieldBinder final : public FieldVisitor {
public:
    explicit JsonFieldBinder(const nlohmann::json& fields) : fields_(fields) {}

    void Field(std::string_view name, bool& value) override {
        Bind(name, value, [](const nlohmann::json& j) { return j.is_boolean(); });
    }
    void Field(std::string_view name, int& value) override {
        // Strict on purpose of type: 2 fits an int field, 2.0 does not. The float overload below
        // takes both.
        Bind(name, value, [](const nlohmann::json& j) { return j.is_number_integer(); });
    }
    void Field(std::string_view name, float& value) override {
        Bind(name, value, [](const nlohmann::json& j) { return j.is_number(); });
    }
    void Field(std::string_view name, std::string& value) override {
        Bind(name, value, [](const nlohmann::json& j) { return j.is_string(); });
    }
    // Passes the address of x and relies on the components lying next to each other in memory.
    void Field(std::string_view name, glm::vec2& value) override { Vector(name, &value.x, 2); }
    void Field(std::string_view name, glm::vec3& value) override { Vector(name, &value.x, 3); }
    void Field(std::string_view name, glm::vec4& value) override { Vector(name, &value.x, 4); }
    // A field of this kind is an error only if the content gives a value for it; merely having one
    // is fine.
    void Field(std::string_view name, RefBase&) override { Unsupported(name); }
    void Field(std::string_view name, RefListView&) override { Unsupported(name); }
    void Field(std::string_view name, std::vector<int>& values) override {
        List(name, values, [](const nlohmann::json& j) { return j.is_number_integer(); });
    }
    void Field(std::string_view name, std::vector<float>& values) override {
        List(name, values, [](const nlohmann::json& j) { return j.is_number(); });
    }
    void Field(std::string_view name, std::vector<std::string>& values) override {
        List(name, values, [](const nlohmann::json& j) { return j.is_string(); });
    }
    using FieldVisitor::Field;

    std::string Finish() {
        // A bad value is reported ahead of an unknown key.
        if (!error_.empty()) return error_;
        for (const auto& [key, value] : fields_.items())
            if (!bound_.count(key)) return "no field \"" + key + "\"";
        return {};
    }

private:
    const nlohmann::json* Find(std::string_view name) {
        auto found = fields_.find(name);
        if (found == fields_.end()) return nullptr;
        // Marked as soon as the key is found, whether or not its value fits, because bound_
        // records that a field of this name exists.
        bound_.insert(std::string(name));
        return &*found;
    }
    void Fail(std::string_view name, std::string_view what) {
        // Keeps the first problem; visiting goes on, but later ones are dropped.
        if (error_.empty()) error_ = "field \"" + std::string(name) + "\": " + std::string(what);
    }
    template <class T, class Check>
    void Bind(std::string_view name, T& value, Check fits) {
        const nlohmann::json* found = Find(name);
        if (!found) return;
        // Returning here leaves the field as it was.
        if (!fits(*found)) return Fail(name, "value of the wrong kind");
        value = found->get<T>();
    }
    template <class T, class Check>
    void List(std::string_view name, std::vector<T>& values, Check fits) {
        const nlohmann::json* found = Find(name);
        if (!found) return;
        if (!found->is_array()) return Fail(name, "expected an array");
        // Collected aside first, so a bad item leaves the field's old list whole: [1, "a"] for an
        // int list fails at the second item and changes nothing. An empty array is accepted and
        // clears the list.
        std::vector<T> read;
        for (const nlohmann::json& item : *found) {
            if (!fits(item)) return Fail(name, "value of the wrong kind");
            read.push_back(item.get<T>());
        }
        values = std::move(read);
    }
    void Vector(std::string_view name, float* out, size_t count) {
        const nlohmann::json* found = Find(name);
        if (!found) return;
        // The count must match exactly: three numbers are refused for a vec2.
        if (!found->is_array() || found->size() != count)
            return Fail(name, "expected " + std::to_string(count) + " numbers");
        for (size_t i = 0; i < count; ++i) {
            if (!(*found)[i].is_number()) return Fail(name, "expected numbers");
            out[i] = (*found)[i].get<float>();
        }
    }
    void Unsupported(std::string_view name) {
        if (fields_.contains(name)) {
            bound_.insert(std::string(name));
            Fail(name, "handles cannot be set from a controller");
        }
    }

    // Held by reference, so the JSON must outlive the binder.
    const nlohmann::json& fields_;
    std::set<std::string> bound_;
    std::string error_;
};

}  // namespace

std::string BindBehaviourFields(StateMachineBehaviour& behaviour, const nlohmann::json& fields) {
    // Null stands for no fields given, and the behaviour is not visited at all.
    if (fields.is_null()) return {};
    JsonFieldBinder binder(fields);
    behaviour.VisitFields(binder);
    return binder.Finish();
}

}  // namespace engine
