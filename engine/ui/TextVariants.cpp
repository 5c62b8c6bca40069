/*
 * Supplies two ready-made ways to choose among a text's variants: the first one, or the one with a
 * given name.
 */
#include "TextVariants.h"

namespace engine::ui {

bool PickFirstVariant(const TextVariants& variants, std::string& chosen, std::string& problem) {
    if (variants.empty()) {
        problem = "expects at least one variant";
        return false;
    }
    chosen = variants.front().text;
    return true;
}

TextVariantPicker PickVariantNamed(std::string name) {
    // The picker owns its copy of the name, so it can outlive the caller's string.
    return [name = std::move(name)](const TextVariants& variants, std::string& chosen,
                                    std::string& problem) {
        for (const TextVariant& variant : variants)
            if (variant.name == name) {
                chosen = variant.text;
                return true;
            }
        problem = "has no variant \"" + name + "\"";
        return false;
    };
}

}  // namespace engine::ui
