#pragma once
// Slider: a value between minValue and maxValue shown by a fill rectangle
// (its anchors follow the value) and an optional handle. Interactable sliders
// follow the pointer; a health bar is a slider with interactable off.
#include <array>
#include <string_view>

#include "EventHandlers.h"
#include "RectTransform.h"
#include "Selectable.h"
#include "UiEvent.h"

namespace engine::ui {

class Slider final : public Selectable,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider)

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static constexpr std::array<std::string_view, 4> kDirectionNames{"leftToRight", "rightToLeft",
                                                                     "bottomToTop", "topToBottom"};

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;    // its anchors span 0 .. normalised value along the direction
    Ref<RectTransform> handleRect;  // its anchors sit at the normalised value
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds for wholeNumbers), moves the fill and handle, and
    /// raises onValueChanged when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0..1 between minValue and maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& fields) override;
    void VisitChoices(ChoiceVisitor& choices) override;
    std::string OnLayoutBound(UiSystem& ui) override;

protected:
    void Awake() override;

private:
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);

    float value_ = 0.0f;
};

}  // namespace engine::ui
