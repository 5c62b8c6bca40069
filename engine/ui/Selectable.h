#pragma once
// Selectable: the base of controls (Button, Slider). Tints its target graphic
// by state and answers whether it is interactable, which needs its own flag
// and every opacity group above it to allow interaction.
#include <array>
#include <glm/glm.hpp>
#include <string_view>

#include "EventHandlers.h"
#include "Graphic.h"
#include "LayoutHooks.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Selectable : public Component,
                   public LayoutHooks,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    enum class Transition { None, ColorTint };
    static constexpr std::array<std::string_view, 2> kTransitionNames{"none", "colorTint"};

    bool interactable = true;
    /// None leaves the target graphic's colour alone (a health bar).
    Transition transition = Transition::ColorTint;
    /// The graphic tinted by state; the Graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};  // pointer over it (mouse)
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Own flag and every opacity group above allow interaction.
    bool IsInteractable() const;
    State currentState() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& fields) override;
    void VisitChoices(ChoiceVisitor& choices) override;
    std::string OnLayoutBound(UiSystem& ui) override;

protected:
    void Awake() override;
    void LateUpdate() override;  // applies the tint of the current state
    void OnDisable() override;

private:
    void ApplyTint();

    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine::ui
