/*
 * Turns pointer callbacks into lines of text, so that a test can compare the exact order of events
 * across several objects. Each handler passes its own word to Note, which puts the object's name
 * in front and appends the result to the shared log; the event data is not read.
 */
#pragma once
// A component that writes down every pointer event it receives ("name:down").
#include <string>
#include <vector>

#include "engine/ui/Ui.h"

namespace uitest {

struct Recorder : engine::Component,
                  engine::ui::IPointerEnterHandler,
                  engine::ui::IPointerExitHandler,
                  engine::ui::IPointerDownHandler,
                  engine::ui::IPointerUpHandler,
                  engine::ui::IPointerClickHandler,
                  engine::ui::IBeginDragHandler,
                  engine::ui::IDragHandler,
                  engine::ui::IEndDragHandler {
    ENGINE_COMPONENT(Recorder)

    std::vector<std::string>* log = nullptr;

    // The log is not owned here and starts out null, so point it at a vector that outlives the
    // component before the first event arrives.
    void Note(const char* what) { log->push_back(gameObject().name + ":" + what); }
    void OnPointerEnter(engine::ui::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::ui::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::ui::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(engine::ui::PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(engine::ui::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::ui::PointerEventData&) override { Note("endDrag"); }
};

}  // namespace uitest
