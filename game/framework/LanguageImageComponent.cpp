/*
 * Shows an image element's picture for a given language, finding the image on its own object when
 * none was set.
 */
#include "game/framework/LanguageImageComponent.h"

#include "engine/core/GameObject.h"

void LanguageImageComponent::ChangLanguage(Language language) {
    const std::string& sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
    if (sprite.empty()) return;
    // The image found is kept for later calls.
    if (!mImage) mImage = gameObject().GetComponent<engine::ui::Image>();
    if (mImage) mImage->SetSprite(sprite);
}

void LanguageImageComponent::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("mImage", mImage);
    visitor.Field("ChineseSprite", ChineseSprite);
    visitor.Field("EnglishSprite", EnglishSprite);
}
