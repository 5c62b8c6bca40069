#pragma once
// Optional hooks for components that layouts build. A component lists its
// plain fields in VisitFields (engine core); these add what a layout needs
// beyond that: fields that take one of a few names, the variants of a text
// (TextVariants.h), and a last check once every field is bound.
#include <span>
#include <string>
#include <string_view>

#include "TextVariants.h"

namespace engine::ui {

class UiSystem;

class ChoiceVisitor {
public:
    virtual ~ChoiceVisitor() = default;
    /// A field whose value is one of `names`; `value` is the index of the name.
    virtual void Choice(std::string_view field, int& value,
                        std::span<const std::string_view> names) = 0;

    template <class Enum>
    void Choice(std::string_view field, Enum& value, std::span<const std::string_view> names) {
        int index = static_cast<int>(value);
        Choice(field, index, names);
        value = static_cast<Enum>(index);
    }
};

class LayoutHooks {
public:
    virtual ~LayoutHooks() = default;
    /// Lists the fields that take one of a few names ("sliced", "radial360").
    virtual void VisitChoices(ChoiceVisitor&) {}
    /// The layout gave string field `field` in variants; the field already holds the
    /// one the UI's picker chose.
    virtual void SetTextVariants(std::string_view /*field*/, const TextVariants& /*variants*/) {}
    /// Runs once every field of the layout is bound; returns what is wrong
    /// (the layout then fails), or "" when all is well.
    virtual std::string OnLayoutBound(UiSystem&) { return {}; }
};

}  // namespace engine::ui
