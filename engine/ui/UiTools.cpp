/*
 * Resolves slash-separated paths to live scene objects, reports their state as JSON, checks
 * control and text sizes, and taps elements through the event system. A path is split once and
 * matched from the root objects down, with the head allowed at any depth. DumpTree, TapByPath and
 * the Describe that takes a path refresh the layout before they read rectangles. The Describe that
 * takes an element and the size check do not refresh it themselves.
 */
#include "UiTools.h"

#include <functional>
#include <vector>

#include "Canvas.h"
#include "EventSystem.h"
#include "Image.h"
#include "Joystick.h"
#include "PointerProcessor.h"
#include "RectUtility.h"
#include "ScrollRect.h"
#include "Selectable.h"
#include "Slider.h"
#include "Text.h"
#include "UiSystem.h"

namespace engine::ui::tools {

namespace {
using json = nlohmann::json;

// The pointer id of taps made by the tools; no finger or mouse button uses it.
constexpr int kToolPointerId = -100;

// Empty segments are dropped, so "/a//b/" gives a and b, and "/" gives nothing. The views point
// into the caller's characters, which must outlive the result.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= path.size()) {
        // After the last slash find returns npos; clamping it to the size makes the tail an
        // ordinary segment. For "a/b" slash is 1, then 3, and start becomes 4, which ends the
        // loop.
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) segments.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return segments;
}

// Component type names count only for the head of a path; FindBelow compares object names alone.
bool MatchesHead(const GameObject& object, std::string_view segment) {
    if (object.name == segment) return true;
    for (const auto& component : object.components())
        if (component->TypeName() == segment) return true;
    return false;
}

// First descendant of `scope` (depth first) named segments[index] under which the rest resolves.
GameObject* FindBelow(const GameObject& scope, const std::vector<std::string_view>& segments,
                      size_t index) {
    for (GameObject* child : scope.transform().children()) {
        // A child about to be destroyed is skipped together with everything below it.
        if (child->IsDestroyPending()) continue;
        if (child->name == segments[index]) {
            if (index + 1 == segments.size()) return child;
            if (GameObject* found = FindBelow(*child, segments, index + 1)) return found;
        }
        // The index stays the same here, so a path may leave out levels: "MainPanel/playBtn" also
        // finds a playBtn nested inside an unnamed-in-the-path box.
        if (GameObject* deeper = FindBelow(*child, segments, index)) return deeper;
    }
    return nullptr;
}

GameObject* FindFrom(GameObject& object, const std::vector<std::string_view>& segments) {
    if (object.IsDestroyPending()) return nullptr;
    if (MatchesHead(object, segments.front())) {
        if (segments.size() == 1) return &object;
        // When the rest does not resolve under a matching head, the search goes on through the
        // children and then the siblings, so an early namesake does not hide a later object that
        // fits the whole path.
        if (GameObject* found = FindBelow(object, segments, 1)) return found;
    }
    for (GameObject* child : object.transform().children())
        if (GameObject* found = FindFrom(*child, segments)) return found;
    return nullptr;
}

// Inclusive: an object lies within itself. A null object lies within nothing.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* at = object; at; at = at->transform().parent())
        if (at == ancestor) return true;
    return false;
}

json RectJson(const Rect& r) {
    return json::array({r.x, r.y, r.width, r.height});
}

// The order decides when an element carries several of these: a Slider on a filled Image reports
// the slider's value. A joystick gives a pair of numbers, and an element with none of them gives
// null.
json ValueOf(const GameObject& element) {
    if (const auto* slider = element.GetComponent<Slider>()) return slider->value();
    if (const auto* scroll = element.GetComponent<ScrollRect>())
        return scroll->verticalNormalizedPosition();
    if (const auto* joystick = element.GetComponent<Joystick>())
        return json::array({joystick->horizontal(), joystick->vertical()});
    if (const auto* image = element.GetComponent<Image>();
        image && image->type == Image::Type::Filled)
        return image->fillAmount;
    return nullptr;
}

json InteractableOf(const GameObject& element) {
    if (const auto* selectable = element.GetComponent<Selectable>())
        return selectable->IsInteractable();
    return nullptr;
}

// With ownTextOnly a text is reported only on the element that holds it. DumpTree wants that
// because it lists the descendants separately; Describe instead borrows a label from below, as for
// a button.
json StateOf(const GameObject& element, const ElementFrame& frame, bool ownTextOnly) {
    json state;
    state["path"] = PathOf(element);
    state["active"] = element.activeInHierarchy();
    state["rect"] = RectJson(TransformBounds(frame.toScreen, frame.rect));
    const Text* text = element.GetComponent<Text>();
    if (!text && !ownTextOnly) text = element.GetComponentInChildren<Text>(false);
    // The second pass accepts inactive texts too, so an element whose label is hidden still
    // reports it.
    if (!text && !ownTextOnly) text = element.GetComponentInChildren<Text>(true);
    state["text"] = text ? json(text->text) : json(nullptr);
    state["interactable"] = InteractableOf(element);
    state["value"] = ValueOf(element);
    return state;
}
}  // namespace

std::string PathOf(const GameObject& element) {
    std::string path = element.name;
    for (const GameObject* at = element.transform().parent(); at; at = at->transform().parent())
        path = at->name + "/" + path;
    return path;
}

GameObject* FindByPath(Engine& engine, std::string_view path) {
    const std::vector<std::string_view> segments = Split(path);
    // Must come before FindFrom, which reads segments.front().
    if (segments.empty()) return nullptr;
    for (GameObject* root : engine.RootObjects())
        if (GameObject* found = FindFrom(*root, segments)) return found;
    return nullptr;
}

json Describe(const GameObject& element) {
    json state = StateOf(element, ComputeFrame(element), false);
    state["found"] = true;
    return state;
}

json Describe(Engine& engine, std::string_view path) {
    if (UiSystem* ui = Find(engine)) ui->RefreshLayout();
    if (const GameObject* element = FindByPath(engine, path)) return Describe(*element);
    // The same keys as a found element apart from "path", so a reader can index them without
    // testing "found" first.
    return json{{"found", false},          {"active", false},  {"text", nullptr},
                {"interactable", nullptr}, {"value", nullptr}, {"rect", nullptr}};
}

json DumpTree(Engine& engine) {
    UiSystem* ui = Find(engine);
    json dump{{"screen", nullptr}, {"canvases", json::array()}};
    if (!ui) return dump;
    ui->RefreshLayout();
    dump["screen"] = json::array({ui->screenSize().x, ui->screenSize().y});
    for (const Canvas* canvas : ui->canvases()) {
        json elements = json::array();
        // A std::function because the lambda calls itself. Frames are handed down from parent to
        // child, and inactive children are listed too, unlike in WalkCanvas.
        std::function<void(const GameObject&, const ElementFrame&)> visit =
            [&](const GameObject& object, const ElementFrame& frame) {
                elements.push_back(StateOf(object, frame, true));
                for (const GameObject* child : object.transform().children())
                    if (!child->IsDestroyPending()) visit(*child, ChildFrame(frame, *child));
            };
        visit(canvas->gameObject(), canvas->RootFrame());
        dump["canvases"].push_back({{"path", PathOf(canvas->gameObject())},
                                    {"sortOrder", canvas->sortOrder},
                                    {"scaleFactor", canvas->scaleFactor()},
                                    {"elements", std::move(elements)}});
    }
    return dump;
}

std::vector<std::string> CheckTouchTargetsAndTextSizes(const GameObject& root, float minTarget,
                                                       float minFontSize) {
    std::vector<std::string> problems;
    auto checkTarget = [&](const Component& control, const char* kind) {
        const auto* rect = control.gameObject().GetComponent<RectTransform>();
        if (!rect) return;
        // A control scaled to nothing is waiting for its pop-in animation and has
        // no size of its own to judge yet.
        const glm::vec3 own = control.gameObject().transform().localScale;
        if (own.x == 0.0f || own.y == 0.0f) return;
        const ElementFrame frame = rect->frame();
        // Dividing by the canvas scale turns pixels into reference units: 180 pixels at a scale of
        // 1.5 are 120 units. Without a canvas, pixels are compared directly.
        const float scale = frame.canvas ? frame.canvas->scaleFactor() : 1.0f;
        const Rect onScreen = TransformBounds(frame.toScreen, frame.rect);
        const float side = std::min(onScreen.width, onScreen.height) / scale;
        // The small tolerance keeps float rounding from failing a control that is exactly at the
        // minimum.
        if (side + 1e-3f < minTarget)
            problems.push_back(PathOf(control.gameObject()) + ": " + kind + " is " +
                               std::to_string(side) + " units on its shorter side, less than " +
                               std::to_string(minTarget));
    };
    for (const Selectable* control : root.GetComponentsInChildren<Selectable>(true)) {
        // Sliders arrive in this loop as Selectables too, so the cast tells them apart; the others
        // are reported as "button".
        const auto* slider = dynamic_cast<const Slider*>(control);
        if (slider && !slider->interactable) continue;  // a bar that only shows a value
        checkTarget(*control, slider ? "slider" : "button");
    }
    for (const Joystick* stick : root.GetComponentsInChildren<Joystick>(true))
        checkTarget(*stick, "joystick");
    for (const Text* text : root.GetComponentsInChildren<Text>(true))
        if (text->fontSize + 1e-3f < minFontSize)
            problems.push_back(PathOf(text->gameObject()) + ": text size " +
                               std::to_string(text->fontSize) + " is below " +
                               std::to_string(minFontSize));
    return problems;
}

TapResult TapByPath(Engine& engine, std::string_view path) {
    TapResult result;
    GameObject* element = FindByPath(engine, path);
    if (!element) return result;
    result.found = true;
    UiSystem* ui = Find(engine);
    EventSystem* events = engine.Service<EventSystem>();
    const auto* rect = element->GetComponent<RectTransform>();
    // From here on found is already true, so a caller can tell an element that cannot be tapped
    // from a wrong path.
    if (!element->activeInHierarchy() || !ui || !events || !rect) return result;
    ui->RefreshLayout();
    const glm::vec2 center = RectangleCenterOnScreen(*rect);
    const std::vector<RaycastResult> hits = events->RaycastAll(center);
    // Recorded before the tap, so the result describes the scene as it was before anything
    // reacted. A hit on a child, such as a button's label, counts as reached. The tap is sent
    // whatever was hit.
    if (!hits.empty() && hits.front().gameObject) {
        result.hit = PathOf(*hits.front().gameObject);
        result.reached = IsWithin(hits.front().gameObject.get(), element);
    }
    PointerProcessor tapper(*events);
    tapper.Press(kToolPointerId, center);
    tapper.Release(kToolPointerId, center, true);
    return result;
}

}  // namespace engine::ui::tools
