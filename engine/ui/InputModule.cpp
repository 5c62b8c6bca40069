/*
 * Feeds touches and the mouse to a PointerProcessor each update, as presses, moves, releases and
 * scrolls. OnEnable creates the processor and registers the module with the EventSystem; Process
 * then works only while this module is the current one. Input comes from the override while its
 * owner keeps it alive, otherwise from the engine.
 */
#include "InputModule.h"

#include <set>

#include "EventSystem.h"
#include "UiSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::ui {

// Copies only the Component part: the copy starts without the override or the pointer state of the
// original.
InputModule::InputModule(const InputModule& other) : Component(other) {}

void InputModule::SetInputOverride(const std::shared_ptr<InputSource>& source) {
    // Held weakly, so the caller must keep the source alive; once it is gone, input() goes back to
    // the default.
    override_ = source;
}

InputReader InputModule::input() const {
    const EventSystem* events = attached() ? engine().Service<EventSystem>() : nullptr;
    const std::shared_ptr<InputSource> source = override_.lock();
    if (!events) return InputReader(source ? *source : noSource_, noInput_);
    return InputReader(source ? *source : events->defaultSource(), events->engineInput());
}

bool InputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = processor_ ? processor_->Find(pointerId) : nullptr;
    return data && data->pointerEnter;
}

void InputModule::OnEnable() {
    EventSystem* events = engine().Service<EventSystem>();
    if (!events) {
        Log::Warn("InputModule on " + gameObject().name +
                  ": the UI is not installed; no pointer events");
        return;
    }
    if (!processor_) processor_ = std::make_unique<PointerProcessor>(*events);
    events->AddModule(*this);
}

void InputModule::OnDisable() {
    // Pointers are let go while the module is still registered. The processor itself is kept for
    // the next enable.
    if (processor_) processor_->ReleaseAll();
    if (EventSystem* events = engine().Service<EventSystem>()) events->RemoveModule(*this);
}

void InputModule::Update() {
    Process();
}

void InputModule::Process() {
    const EventSystem* events = engine().Service<EventSystem>();
    if (!events || !processor_ || events->currentInputModule() != this) return;
    events->ui().RefreshLayout();  // hits see content sized to its text
    // A handler may drop the last owner of the override during the pass; this reference holds it
    // until the end.
    const std::shared_ptr<InputSource> keepAlive = override_.lock();
    const InputReader input = this->input();
    ProcessTouches(input);
    // With touches present the mouse is left out, so a mouse that mirrors a finger cannot press a
    // second time.
    if (input.touchCount() == 0 && input.mousePresent()) ProcessMouse(input);
}

void InputModule::ProcessTouches(const InputReader& input) {
    std::set<int> present;
    const int count = input.touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = input.GetTouch(i);
        if (touch.type == TouchType::Indirect) continue;
        // Ended fingers are noted too, so the loop below does not consider them dropped.
        present.insert(touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began:
                processor_->Press(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                processor_->Move(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                processor_->Release(touch.fingerId, touch.position, true);
                break;
        }
    }
    // Fingers the source dropped without an end are let go where they were.
    for (int id : processor_->pointerIds()) {
        // If pointers 3 and 5 are known and only 3 is reported, 5 is released at its last
        // position. The mouse is never among the touches, so it is exempt.
        if (id == kMouseLeftPointerId || present.count(id)) continue;
        if (const PointerEventData* data = processor_->Find(id))
            processor_->Release(id, data->position, true);
    }
}

void InputModule::ProcessMouse(const InputReader& input) {
    const glm::vec2 position = input.mousePosition();
    const long frame = engine().time().frameCount;
    // A second Process() in the same frame still moves the pointer but repeats no press, release
    // or scroll.
    const bool edgesDue = frame != mouseEdgesFrame_;  // each press and release once per frame
    mouseEdgesFrame_ = frame;
    // Press comes before release, so a click that starts and ends within one frame arrives in the
    // right order.
    if (edgesDue && input.GetMouseButtonDown(0)) processor_->Press(kMouseLeftPointerId, position);
    if (edgesDue && input.GetMouseButtonUp(0))
        processor_->Release(kMouseLeftPointerId, position, false);
    processor_->Move(kMouseLeftPointerId, position);
    const glm::vec2 wheel = input.mouseScrollDelta();
    if (edgesDue && wheel != glm::vec2(0.0f))
        processor_->Scroll(kMouseLeftPointerId, position, wheel);
}

}  // namespace engine::ui
