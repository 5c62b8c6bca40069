/*
 * Builds a tree of GameObjects from a JSON layout, in two stages that must run in this order.
 * LayoutBuild first creates the elements and attaches their components without filling them in,
 * noting each in elements_ and components_. Only then does it bind the fields, through a Binder
 * per component, because a field may name an element that comes later in the file. The first error
 * is kept with the place it occurred, stops the work and leads to the destruction of the partly
 * built tree, so a caller gets either a complete root or a message.
 */
#include "LayoutLoader.h"

#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "ComponentFactory.h"
#include "LayoutHooks.h"
#include "Palette.h"
#include "RectTransform.h"
#include "UiSystem.h"
#include "engine/core/Engine.h"

namespace engine::ui {

namespace {
using json = nlohmann::json;

// Gives a JSON value as compact text for error messages. Invalid UTF-8 is replaced instead of
// raising an error, and anything over 40 bytes is cut to 37 plus three dots.
std::string Shown(const json& value) {
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The length must match exactly, so [1, 2, 3] fails for size 2. Integers count as numbers.
bool IsNumberArray(const json& value, size_t size) {
    if (!value.is_array() || value.size() != size) return false;
    for (const json& item : value)
        if (!item.is_number()) return false;
    return true;
}

// Accepts everything and keeps the parser's message for the first error.
class ParseErrorCatcher final : public nlohmann::json_sax<json> {
public:
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        message = error.what();
        // Returning false ends the parse, so no later error can replace the message.
        return false;
    }
};

// Parses the text a second time only to learn the reason for a failure. The last two flags reject
// trailing text and allow comments, as the first parse in Run does, so both passes judge the text
// by the same rules.
std::string ParseProblem(std::string_view text) {
    ParseErrorCatcher catcher;
    json::sax_parse(text.begin(), text.end(), &catcher, nlohmann::detail::input_format_t::json,
                    true, true);
    return catcher.message.empty() ? std::string("unreadable") : catcher.message;
}

// Anchor corners as fractions of the parent, with x from the left and y from the bottom. Where min
// and max are equal on an axis the anchor is a point; where they differ the element stretches
// along that axis.
struct AnchorPreset {
    std::string_view name;
    glm::vec2 min, max;
};
// ApplyRect compares these names exactly, including case. For example, "topStretch" spans x from 0
// to 1 with y fixed at 1, a line along the parent's top edge.
constexpr std::array<AnchorPreset, 16> kAnchorPresets{{
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1.0f}, {0.5f, 1.0f}},
    {"bottom", {0.5f, 0.0f}, {0.5f, 0.0f}},
    {"left", {0.0f, 0.5f}, {0.0f, 0.5f}},
    {"right", {1.0f, 0.5f}, {1.0f, 0.5f}},
    {"topLeft", {0.0f, 1.0f}, {0.0f, 1.0f}},
    {"topRight", {1.0f, 1.0f}, {1.0f, 1.0f}},
    {"bottomLeft", {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"bottomRight", {1.0f, 0.0f}, {1.0f, 0.0f}},
    {"stretch", {0.0f, 0.0f}, {1.0f, 1.0f}},
    {"topStretch", {0.0f, 1.0f}, {1.0f, 1.0f}},
    {"middleStretch", {0.0f, 0.5f}, {1.0f, 0.5f}},
    {"bottomStretch", {0.0f, 0.0f}, {1.0f, 0.0f}},
    {"leftStretch", {0.0f, 0.0f}, {0.0f, 1.0f}},
    {"centerStretch", {0.5f, 0.0f}, {0.5f, 1.0f}},
    {"rightStretch", {1.0f, 0.0f}, {1.0f, 1.0f}},
}};

// The spec points into the JSON document that is a local of LayoutBuild::Run, so an Element must
// not be kept beyond that call.
struct Element {
    GameObject* object;
    std::string path;  // from the layout's root, for messages
    const json* spec;
};

// A component that is attached but not yet bound. It refers to its element by index because
// elements_ grows while children are built, and growth can move the entries and break pointers to
// them.
struct PendingComponent {
    size_t element;
    Component* component;
    const json* spec;
};

class LayoutBuild;

// Binds one component's fields from its JSON object.
class Binder final : public FieldVisitor, public ChoiceVisitor {
public:
    Binder(LayoutBuild& build, size_t element, Component& component, const json& spec)
        : build_(build), element_(element), component_(component), spec_(spec) {}

    // Keys that are accepted in the component's JSON. It starts with the two that are not fields;
    // Take adds each field name the component asks for, and BindAll reports any key left over as a
    // mistake.
    std::set<std::string, std::less<>> known{"class", "comment"};
    std::string failedField;
    // Empty while all is well. Once it is set, Take returns nothing, so the remaining fields are
    // passed over untouched.
    std::string problem;

    // As in the other Field overloads, a key the layout leaves out keeps the value the component
    // already has. Only JSON booleans are accepted, not 0 or 1.
    void Field(std::string_view name, bool& value) override {
        if (const json* v = Take(name)) {
            if (!v->is_boolean()) return Fail(name, "expects true or false, got " + Shown(*v));
            value = v->get<bool>();
        }
    }
    void Field(std::string_view name, int& value) override {
        if (const json* v = Take(name)) {
            // Goes by how the number is written: 3 is accepted, while 3.0 is a floating-point
            // value in JSON and is refused.
            if (!v->is_number_integer())
                return Fail(name, "expects a whole number, got " + Shown(*v));
            value = v->get<int>();
        }
    }
    void Field(std::string_view name, float& value) override {
        if (const json* v = Take(name)) {
            if (!v->is_number()) return Fail(name, "expects a number, got " + Shown(*v));
            value = v->get<float>();
        }
    }
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, glm::vec2& value) override { Vector(name, &value.x, 2); }
    void Field(std::string_view name, glm::vec3& value) override { Vector(name, &value.x, 3); }
    void Field(std::string_view name, glm::vec4& value) override;
    void Field(std::string_view name, RefBase& value) override;
    void Field(std::string_view name, RefListView& values) override;
    void Field(std::string_view name, std::vector<int>& values) override {
        if (const json* v = Take(name)) {
            // Items are gathered aside so that a bad list leaves the field as it was. The loop
            // stops at the first wrong item and the size check notices: [1, "a", 3] yields one
            // item out of three.
            std::vector<int> out;
            for (const json& item : v->is_array() ? *v : json::array()) {
                if (!item.is_number_integer()) break;
                out.push_back(item.get<int>());
            }
            if (!v->is_array() || out.size() != v->size())
                return Fail(name, "expects a list of whole numbers, got " + Shown(*v));
            values = std::move(out);
        }
    }
    void Field(std::string_view name, std::vector<float>& values) override {
        if (const json* v = Take(name)) {
            // Passing the list's own size leaves only the item types to check. An empty list is
            // valid and clears the field.
            if (!v->is_array() || !IsNumberArray(*v, v->size()))
                return Fail(name, "expects a list of numbers, got " + Shown(*v));
            values.clear();
            for (const json& item : *v) values.push_back(item.get<float>());
        }
    }
    void Field(std::string_view name, std::vector<std::string>& values) override {
        if (const json* v = Take(name)) {
            std::vector<std::string> out;
            for (const json& item : v->is_array() ? *v : json::array()) {
                if (!item.is_string()) break;
                out.push_back(item.get<std::string>());
            }
            if (!v->is_array() || out.size() != v->size())
                return Fail(name, "expects a list of strings, got " + Shown(*v));
            values = std::move(out);
        }
    }
    // The value becomes the position of the matching name, so with names "simple" and "sliced" the
    // text "sliced" gives 1. The order of names must therefore follow the numbering of the field's
    // enum. The comparison is case-sensitive, and a failure lists the names that would do.
    void Choice(std::string_view name, int& value,
                std::span<const std::string_view> names) override {
        if (const json* v = Take(name)) {
            if (v->is_string())
                for (size_t i = 0; i < names.size(); ++i)
                    if (names[i] == v->get<std::string>()) {
                        value = static_cast<int>(i);
                        return;
                    }
            std::string list;
            for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
            Fail(name, "expects one of " + list + ", got " + Shown(*v));
        }
    }
    using FieldVisitor::Field;

private:
    const json* Take(std::string_view name) {
        // The name is recorded before the lookup, so the set holds what the component offers,
        // whether or not the layout uses it.
        known.emplace(name);
        if (!problem.empty()) return nullptr;
        auto found = spec_.find(std::string(name));
        return found == spec_.end() ? nullptr : &*found;
    }
    // Keeps the first problem only. It returns void so that the void Field overloads can report
    // and leave in one statement.
    void Fail(std::string_view name, std::string text) {
        if (!problem.empty()) return;
        failedField = std::string(name);
        problem = std::move(text);
    }
    // Writes through a pointer to the first component, which relies on glm vectors storing their
    // components one after another. Nothing is written unless the whole array is valid.
    void Vector(std::string_view name, float* out, size_t size) {
        if (const json* v = Take(name)) {
            if (!IsNumberArray(*v, size))
                return Fail(name,
                            "expects " + std::to_string(size) + " numbers [..], got " + Shown(*v));
            for (size_t i = 0; i < size; ++i) out[i] = (*v)[i].get<float>();
        }
    }
    bool AssignElement(std::string_view name, const json& value, RefBase& ref);

    LayoutBuild& build_;
    size_t element_;
    Component& component_;
    const json& spec_;
};

// Holds the state of a single build. The error and both lists are not reset by Run, so each layout
// needs a new instance, as LayoutLoader::Build makes.
class LayoutBuild {
public:
    LayoutBuild(UiSystem& ui, std::string_view file) : ui_(ui), file_(file) {}

    LayoutResult Run(std::string_view text) {
        // Without exceptions (the web build has none): parse, and on failure ask a SAX pass why.
        json document = json::parse(text.begin(), text.end(), nullptr, false, true);
        // With exceptions turned off, a failed parse returns a discarded value, and that value
        // carries no reason.
        if (document.is_discarded())
            return {nullptr, file_ + ": not valid JSON: " + ParseProblem(text)};
        if (!document.is_object())
            return {nullptr, file_ + ": the file must hold one element object"};
        GameObject* root = BuildElement(document, nullptr, "");
        // Binding waits for the whole tree, since Resolve searches elements_ and would miss
        // elements that were not created yet.
        if (root && error_.empty()) BindAll();
        if (!error_.empty()) {
            // The root can be null here, when the root element failed its checks before any object
            // was made.
            if (root) ui_.engine().DestroyImmediate(root);
            return {nullptr, error_};
        }
        return {root, ""};
    }

    const TextVariantPicker& picker() const { return ui_.textVariantPicker(); }
    const std::vector<Element>& elements() const { return elements_; }

    /// The element a field value names ("playBtn", "day3/child4"), or nullptr and why.
    GameObject* Resolve(std::string_view path, size_t from, std::string& problem) const;

private:
    void Fail(const std::string& where, const std::string& text) {
        // Later failures are ignored, so the message names the original cause and not something
        // that followed from it.
        if (error_.empty()) error_ = file_ + ": " + where + ": " + text;
    }

    // Creates one element and, through recursion, those below it. It returns null if it failed
    // before creating the object. After that it returns the object even on failure, because Run
    // needs the root to destroy it; callers must look at error_ to know whether it worked.
    GameObject* BuildElement(const json& spec, GameObject* parent, const std::string& parentPath);
    bool ApplyRect(const json& rect, GameObject& object, const std::string& where);
    void BindAll();

    UiSystem& ui_;
    std::string file_;
    std::string error_;
    std::vector<Element> elements_;
    std::vector<PendingComponent> components_;
};

GameObject* LayoutBuild::BuildElement(const json& spec, GameObject* parent,
                                      const std::string& parentPath) {
    const std::string where =
        parentPath.empty() ? "root element" : "element under '" + parentPath + "'";
    if (!spec.is_object()) return Fail(where, "expects an object, got " + Shown(spec)), nullptr;
    auto name = spec.find("name");
    if (name == spec.end() || !name->is_string() || name->get<std::string>().empty())
        return Fail(where, "needs a \"name\""), nullptr;
    // Paths grow with depth: "playBtn" inside "menu" becomes "menu/playBtn" in messages.
    const std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    const std::string at = "element '" + path + "'";
    static const std::set<std::string> kKeys{"name",       "tag",      "active", "rect",
                                             "components", "children", "comment"};
    // Unknown keys are errors, so a misspelt "childern" is reported instead of silently dropping a
    // branch. The check runs before the object is created.
    for (const auto& [key, value] : spec.items())
        if (!kKeys.count(key)) return Fail(at, "unknown key \"" + key + "\""), nullptr;

    GameObject* object = ui_.engine().CreateTemplate(name->get<std::string>(), parent);
    elements_.push_back({object, path, &spec});
    // An index stays valid while the recursion below appends to elements_; a reference to the
    // entry might not.
    const size_t index = elements_.size() - 1;
    if (auto tag = spec.find("tag"); tag != spec.end()) {
        if (!tag->is_string()) return Fail(at, "\"tag\" expects a string"), object;
        object->SetTag(tag->get<std::string>());
    }
    if (auto active = spec.find("active"); active != spec.end()) {
        if (!active->is_boolean()) return Fail(at, "\"active\" expects true or false"), object;
        object->SetActive(active->get<bool>());
    }
    // Each element gets its RectTransform even without a "rect" key. It must be added before
    // ApplyRect, which uses it without a null check.
    object->AddComponent<RectTransform>();
    if (auto rect = spec.find("rect"); rect != spec.end() && !ApplyRect(*rect, *object, at))
        return object;

    if (auto list = spec.find("components"); list != spec.end()) {
        if (!list->is_array()) return Fail(at, "\"components\" expects a list"), object;
        for (const json& entry : *list) {
            // For an entry that is not an object, end() only serves as a placeholder; the test
            // that follows rejects such an entry first.
            auto type = entry.is_object() ? entry.find("class") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string())
                return Fail(at, "each component needs a \"class\", got " + Shown(entry)), object;
            const std::string className = type->get<std::string>();
            if (className == "RectTransform")
                return Fail(at, "the RectTransform comes from \"rect\", not from \"components\""),
                       object;
            std::shared_ptr<Component> component = ComponentFactory::Create(className);
            if (!component)
                return Fail(at, "unknown component class '" + className +
                                    "' (game classes register with ui::ComponentFactory)"),
                       object;
            // The component is attached now but keeps its initial values until BindAll. The
            // entry's address stays good because the document is not changed during the build.
            components_.push_back({index, object->Attach(component), &entry});
        }
    }
    if (auto children = spec.find("children"); children != spec.end()) {
        if (!children->is_array()) return Fail(at, "\"children\" expects a list"), object;
        for (const json& child : *children) {
            // The result is not needed, since the child is created under its parent. A failure
            // shows in error_ and ends the loop.
            BuildElement(child, object, path);
            if (!error_.empty()) break;
        }
    }
    return object;
}

// Applies the keys in a fixed order whatever their order in the file: the preset first, then the
// explicit values that may override parts of it, then the offsets on top of the resulting
// rectangle. Returns false once an error is recorded.
bool LayoutBuild::ApplyRect(const json& rect, GameObject& object, const std::string& where) {
    if (!rect.is_object()) return Fail(where, "\"rect\" expects an object"), false;
    auto& rt = *object.GetComponent<RectTransform>();
    static const std::set<std::string> kKeys{"anchor", "anchorMin", "anchorMax", "pivot",
                                             "pos",    "size",      "offsetMin", "offsetMax",
                                             "scale",  "rotation"};
    for (const auto& [key, value] : rect.items())
        if (!kKeys.count(key)) return Fail(where, "unknown rect key \"" + key + "\""), false;
    // Returns true both when the key was stored and when it is absent, in which case the output is
    // untouched. False means an error was recorded.
    auto vec2 = [&](const char* key, glm::vec2& out) {
        auto found = rect.find(key);
        if (found == rect.end()) return true;
        if (!IsNumberArray(*found, 2))
            return Fail(where,
                        std::string("rect \"") + key + "\" expects [x, y], got " + Shown(*found)),
                   false;
        out = {(*found)[0].get<float>(), (*found)[1].get<float>()};
        return true;
    };
    if (auto anchor = rect.find("anchor"); anchor != rect.end()) {
        const AnchorPreset* preset = nullptr;
        for (const AnchorPreset& p : kAnchorPresets)
            if (anchor->is_string() && p.name == anchor->get<std::string>()) preset = &p;
        if (!preset) return Fail(where, "unknown rect anchor " + Shown(*anchor)), false;
        rt.anchorMin = preset->min;
        rt.anchorMax = preset->max;
        // The pivot is the middle of the anchor box: "topStretch" gives (0.5, 1), so the element
        // hangs from the parent's top edge.
        rt.pivot = (preset->min + preset->max) * 0.5f;
        // Stretched axes fill their anchor box; point axes get the default size.
        rt.sizeDelta = {preset->min.x == preset->max.x ? 100.0f : 0.0f,
                        preset->min.y == preset->max.y ? 100.0f : 0.0f};
    }
    // These come after the preset, so "anchor" with "pivot" or "size" keeps the preset's anchors
    // and replaces only the named value.
    if (!vec2("anchorMin", rt.anchorMin) || !vec2("anchorMax", rt.anchorMax) ||
        !vec2("pivot", rt.pivot) || !vec2("pos", rt.anchoredPosition) ||
        !vec2("size", rt.sizeDelta))
        return false;
    glm::vec2 offset;
    // The presence test is needed because the reader succeeds without writing when the key is
    // absent, and the offset would then be unset.
    if (rect.contains("offsetMin")) {
        if (!vec2("offsetMin", offset)) return false;
        rt.SetOffsetMin(offset);
    }
    if (rect.contains("offsetMax")) {
        if (!vec2("offsetMax", offset)) return false;
        rt.SetOffsetMax(offset);
    }
    if (auto scale = rect.find("scale"); scale != rect.end()) {
        // A single number scales both axes and a pair scales them separately: 2 gives (2, 2, 1),
        // and [2, 3] gives (2, 3, 1). Depth stays at 1.
        glm::vec2 s(1.0f);
        if (scale->is_number())
            s = glm::vec2(scale->get<float>());
        else if (!vec2("scale", s))
            return false;
        object.transform().localScale = glm::vec3(s, 1.0f);
    }
    if (auto rotation = rect.find("rotation"); rotation != rect.end()) {
        if (!rotation->is_number()) return Fail(where, "rect \"rotation\" expects degrees"), false;
        object.transform().SetLocalEulerAngles({0.0f, 0.0f, rotation->get<float>()});
    }
    return true;
}

// Makes two passes over the components in creation order. The first fills in the fields of all of
// them, so that a check in the second can look at other components and find them already bound.
void LayoutBuild::BindAll() {
    for (const PendingComponent& pending : components_) {
        Component& component = *pending.component;
        Binder binder(*this, pending.element, component, *pending.spec);
        component.VisitFields(binder);
        // Hooks are optional: the cast gives null for a component that does not derive from
        // LayoutHooks, and it is then bound through VisitFields alone.
        auto* hooks = dynamic_cast<LayoutHooks*>(&component);
        if (hooks) hooks->VisitChoices(binder);
        const std::string at = "element '" + elements_[pending.element].path + "'";
        const std::string what = std::string(component.TypeName());
        if (!binder.problem.empty())
            return Fail(at, what + " field '" + binder.failedField + "' " + binder.problem);
        // This must follow both visits, because VisitChoices also registers names; checked
        // earlier, a valid choice field would count as unknown.
        for (const auto& [key, value] : pending.spec->items())
            if (!binder.known.count(key)) return Fail(at, what + " has no field '" + key + "'");
    }
    for (const PendingComponent& pending : components_) {
        auto* hooks = dynamic_cast<LayoutHooks*>(pending.component);
        if (!hooks) continue;
        const std::string problem = hooks->OnLayoutBound(ui_);
        if (!problem.empty())
            return Fail("element '" + elements_[pending.element].path + "'",
                        std::string(pending.component->TypeName()) + ": " + problem);
    }
}

// Walks up the parents and counts an object as within itself. Resolve has to exclude that case
// where it wants true descendants.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* at = object; at; at = at->transform().parent())
        if (at == ancestor) return true;
    return false;
}

// Finds elements by the first segment's name, then narrows by each further segment to descendants
// at any depth. "day3/child4" thus matches a child4 anywhere below a day3, not only a direct
// child. The search covers the whole layout, and exactly one element must remain.
GameObject* LayoutBuild::Resolve(std::string_view path, size_t from, std::string& problem) const {
    std::vector<std::string_view> segments;
    // Splits at slashes. "a/b" gives "a" and "b"; an empty path gives one empty segment, so
    // front() below is valid, and it matches nothing because element names cannot be empty.
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        segments.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    std::vector<GameObject*> matches;
    for (const Element& e : elements_)
        if (e.object->name == segments.front()) matches.push_back(e.object);
    for (size_t s = 1; s < segments.size(); ++s) {
        std::vector<GameObject*> narrowed;
        for (const Element& e : elements_) {
            if (e.object->name != segments[s]) continue;
            // Excluding the scope itself keeps "a/a" from matching a lone "a". The break adds an
            // element once even when several nested scopes contain it.
            for (GameObject* scope : matches)
                if (e.object != scope && IsWithin(e.object, scope)) {
                    narrowed.push_back(e.object);
                    break;
                }
        }
        matches = std::move(narrowed);
    }
    // Matches at or below the element that owns the field take precedence. If two cards each hold
    // a "label", a component on the first card gets its own one.
    std::vector<GameObject*> near;
    for (GameObject* m : matches)
        if (IsWithin(m, elements_[from].object)) near.push_back(m);
    // With nothing nearby, the matches from the whole layout count. Two or more in the chosen
    // group are an error, not a choice by order.
    const std::vector<GameObject*>& chosen = near.empty() ? matches : near;
    if (chosen.size() == 1) return chosen.front();
    problem = chosen.empty()
                  ? "names no element '" + std::string(path) + "'"
                  : "is ambiguous: " + std::to_string(chosen.size()) + " elements match '" +
                        std::string(path) + "' (write a path such as 'parent/" +
                        std::string(segments.back()) + "')";
    return nullptr;
}

// Accepts plain text or an object that maps variant names to texts, from which the UI's picker
// selects one.
void Binder::Field(std::string_view name, std::string& value) {
    const json* v = Take(name);
    if (!v) return;
    if (v->is_string()) {
        value = v->get<std::string>();
        return;
    }
    bool strings = v->is_object() && !v->empty();
    TextVariants variants;
    if (strings)
        for (const auto& [variant, text] : v->items()) {
            if (!text.is_string()) strings = false;
            if (strings) variants.push_back({variant, text.get<std::string>()});
        }
    if (!strings)
        return Fail(name, "expects a string or an object of text variants, got " + Shown(*v));
    std::string problem;
    // The picker writes its choice straight into the field, or returns false with the reason. It
    // must run before SetTextVariants, which expects the field to hold the chosen text.
    if (!build_.picker()(variants, value, problem))
        return Fail(name, problem + ", got " + Shown(*v));
    if (auto* hooks = dynamic_cast<LayoutHooks*>(&component_))
        hooks->SetTextVariants(name, variants);
}

void Binder::Field(std::string_view name, glm::vec4& value) {
    const json* v = Take(name);
    if (!v) return;
    if (v->is_string()) {
        const auto color = palette::ParseColor(v->get<std::string>());
        if (!color) return Fail(name, "expects a colour name or #RRGGBB[AA], got " + Shown(*v));
        value = *color;
    } else if (IsNumberArray(*v, 4) || IsNumberArray(*v, 3)) {
        // Starting from ones makes alpha 1 when only three numbers are given: [1, 0, 0] becomes
        // (1, 0, 0, 1).
        value = glm::vec4(1.0f);
        for (size_t i = 0; i < v->size(); ++i) value[static_cast<int>(i)] = (*v)[i].get<float>();
    } else {
        Fail(name,
             "expects a colour (name, #RRGGBB[AA] or [r, g, b, a] in 0..1), got " + Shown(*v));
    }
}

// Points one reference at the element the layout names. An explicit null clears the reference,
// whereas an absent key never gets here and leaves it as it was.
bool Binder::AssignElement(std::string_view name, const json& value, RefBase& ref) {
    if (value.is_null()) {
        ref.Reset();
        return true;
    }
    if (!value.is_string())
        return Fail(name, "expects an element name, got " + Shown(value)), false;
    std::string why;
    GameObject* target = build_.Resolve(value.get<std::string>(), element_, why);
    if (!target) return Fail(name, why), false;
    // The name alone is not enough: the element must also offer what the reference's type asks
    // for, or the assignment is refused.
    if (!ref.AssignFrom(*target))
        return Fail(name, "element '" + value.get<std::string>() +
                              "' lacks the component this field needs"),
               false;
    return true;
}

void Binder::Field(std::string_view name, RefBase& value) {
    if (const json* v = Take(name)) AssignElement(name, *v, value);
}

void Binder::Field(std::string_view name, RefListView& values) {
    const json* v = Take(name);
    if (!v) return;
    if (!v->is_array()) return Fail(name, "expects a list of element names, got " + Shown(*v));
    // The list takes the layout's length before it is filled, so positions match the file and a
    // null entry leaves an empty reference in its place.
    values.Resize(v->size());
    for (size_t i = 0; i < v->size(); ++i)
        if (!AssignElement(name, (*v)[i], values.At(i))) return;
}
}  // namespace

LayoutResult LayoutLoader::Build(std::string_view fileName, std::string_view text) const {
    return LayoutBuild(ui_, fileName).Run(text);
}

// A path outside "UI/" or a file that cannot be read gives a default LayoutResult without a
// message written here. Errors inside a layout do carry one, from Build.
LayoutResult LayoutLoader::BuildResource(std::string_view resourcePath) const {
    const std::string file = FileForResource(resourcePath);
    if (file.empty()) return {};
    const std::optional<std::string> text = ui_.engine().resources().ReadContentFile(file);
    if (!text) return {};
    return Build(file, *text);
}

std::string LayoutLoader::FileForResource(std::string_view resourcePath) {
    constexpr std::string_view kPrefix = "UI/";
    // Requires at least one character after the prefix: "UI/Menu" becomes "ui/Menu.json", while
    // "UI/" alone and "Menu" give an empty string. The match is case-sensitive.
    if (resourcePath.size() <= kPrefix.size() || resourcePath.substr(0, kPrefix.size()) != kPrefix)
        return {};
    return "ui/" + std::string(resourcePath.substr(kPrefix.size())) + ".json";
}

}  // namespace engine::ui
