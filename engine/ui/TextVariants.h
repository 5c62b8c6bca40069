#pragma once
// Texts given in several variants. A layout may write any string field as an
// object of named variants instead of one string, e.g. {"en": "Play", "zh": "开始"};
// the engine gives the variants no meaning of its own. The picker the game installs
// on UiSystem (SetTextVariantPicker) says which one a text shows, and whether the
// variants it got will do (a missing one fails the layout, naming the field).
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

struct TextVariant {
    std::string name;  // as the layout writes it ("en")
    std::string text;  // UTF-8
};

/// In the order of their names.
using TextVariants = std::vector<TextVariant>;

/// Sets `chosen` to the text to show and returns true, or returns false with what is
/// wrong in `problem` (such as "expects both \"en\" and \"zh\"").
using TextVariantPicker =
    std::function<bool(const TextVariants& variants, std::string& chosen, std::string& problem)>;

/// The picker until the game installs one: the first variant.
bool PickFirstVariant(const TextVariants& variants, std::string& chosen, std::string& problem);

/// A picker of the variant called `name`; texts without it are refused.
TextVariantPicker PickVariantNamed(std::string name);

}  // namespace engine::ui
