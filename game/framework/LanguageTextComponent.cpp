/*
 * Puts the variant of the run's language into a text element. Enabling first swaps known Chinese
 * source words, then applies the language; the language manager calls the same ChangLanguage after
 * scene loads.
 */
#include "game/framework/LanguageTextComponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/framework/LanguageManager.h"

namespace {
// A layout field that may stay unset: the loaders write only the fields a file
// names, so a value still equal to the mark was not given.
void OptionalStringField(engine::FieldVisitor& visitor, std::string_view name,
                         std::optional<std::string>& field) {
    static constexpr std::string_view kNotGiven = "\x1f(not given)";
    // An unset field goes out as the mark and, if it comes back unchanged, stays unset. An empty
    // string differs from the mark, so it counts as given.
    std::string value = field ? *field : std::string(kNotGiven);
    visitor.Field(name, value);
    if (value != kNotGiven) field = std::move(value);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again. `from`
    // must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

void LanguageTextComponent::OnEnable() {
    // Words without a partner in the other list are ignored.
    const size_t pairs = std::min(TextArr.size(), TextArr2.size());
    // Only a whole text matches, not a part of it. By default "加载" becomes "加载中", which matches no
    // entry, so enabling again changes nothing.
    for (size_t i = 0; i < pairs; ++i)
        if (ChineseText && *ChineseText == TextArr[i]) ChineseText = TextArr2[i];
    ChangLanguage(LanguageManager::mLanguage());
}

void LanguageTextComponent::ChangLanguage(Language language) {
    const std::optional<std::string>& variant =
        language == Language::Chinese ? ChineseText : EnglishText;
    if (!variant) return;
    // Line breaks go into a copy, so the stored variant keeps its marks.
    std::string shown = *variant;
    ReplaceAll(shown, "\\n", "\n");
    ReplaceAll(shown, "*", "\n");
    if (!mText) mText = gameObject().GetComponent<engine::ui::Text>();
    if (mText) mText->text = shown;
}

void LanguageTextComponent::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("mText", mText);
    OptionalStringField(visitor, "ChineseText", ChineseText);
    OptionalStringField(visitor, "EnglishText", EnglishText);
    visitor.Field("TextArr", TextArr);
    visitor.Field("TextArr2", TextArr2);
}
