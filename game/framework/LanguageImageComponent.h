#pragma once
// LanguageImageComponent: an image element's Chinese and English pictures
// (sprite names). Images switch only after a scene load (LanguageManager).
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/framework/Language.h"

class LanguageImageComponent final : public engine::Component {
    ENGINE_COMPONENT(LanguageImageComponent)

public:
    engine::Ref<engine::ui::Image> mImage;  // the image on the same object when unset
    std::string ChineseSprite;              // e.g. "Images/TitleZh.png"
    std::string EnglishSprite;              // e.g. "Images/TitleEn.png"

    /// Shows the picture of `language`; an empty name leaves the image as it is.
    void ChangLanguage(Language language);

    void VisitFields(engine::FieldVisitor& visitor) override;
};
