/*
 * Registers the two localisation components under the class names that layouts write; each creator
 * makes a new object, so elements do not share one.
 */
#include "game/framework/LanguageComponents.h"

#include <memory>

#include "engine/ui/ComponentFactory.h"
#include "game/framework/LanguageImageComponent.h"
#include "game/framework/LanguageTextComponent.h"

void RegisterLanguageComponents() {
    engine::ui::ComponentFactory::Register(
        "LanguageTextComponent", [] { return std::make_shared<LanguageTextComponent>(); });
    engine::ui::ComponentFactory::Register(
        "LanguageImageComponent", [] { return std::make_shared<LanguageImageComponent>(); });
}
