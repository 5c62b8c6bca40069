#include "game/framework/LanguageTextComponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/framework/LanguageManager.h"

namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

void LanguageTextComponent::OnEnable() {
    const size_t pairs = std::min(TextArr.size(), TextArr2.size());
    for (size_t i = 0; i < pairs; ++i)
        if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
    ChangLanguage(LanguageManager::mLanguage());
}

void LanguageTextComponent::ChangLanguage(Language language) {
    std::string shown = language == Language::Chinese ? ChineseText : EnglishText;
    if (shown.empty()) return;
    ReplaceAll(shown, "\\n", "\n");
    ReplaceAll(shown, "*", "\n");
    if (!mText) mText = gameObject().GetComponent<engine::ui::Text>();
    if (mText) mText->text = shown;
}

void LanguageTextComponent::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("mText", mText);
    visitor.Field("ChineseText", ChineseText);
    visitor.Field("EnglishText", EnglishText);
    visitor.Field("TextArr", TextArr);
    visitor.Field("TextArr2", TextArr2);
}
