#pragma once
// ui::Event: the listener list of a UI control (Button::onClick,
// Slider::onValueChanged). It is an engine::Signal whose listeners are not
// copied when a template is instantiated: listeners are wired by code on the
// live copy (a panel's Init), never inherited from the template.
#include "engine/core/Signal.h"

namespace engine::ui {

template <class... Args>
class Event : public Signal<Args...> {
public:
    Event() = default;
    Event(const Event&) : Signal<Args...>() {}
    Event& operator=(const Event&) = delete;
};

}  // namespace engine::ui
