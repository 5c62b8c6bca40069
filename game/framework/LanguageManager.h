#pragma once
// LanguageManager: chooses the language of the run from the system language
// (Chinese for every Chinese variant, English otherwise) and, after every
// scene load, pushes it to every localised text and image, inactive ones too.
// The first manager of a run survives scene loads; later copies destroy themselves.
#include "engine/core/Component.h"
#include "engine/ui/TextVariants.h"
#include "game/framework/Language.h"

class LanguageManager final : public engine::Component {
    ENGINE_COMPONENT(LanguageManager)

public:
    /// The language of the run; English until a manager has set itself up.
    static Language mLanguage();
    /// True once a manager of this run has set itself up.
    static bool isLoad();
    /// How layout texts pick their variant: every player-facing text comes in the two
    /// languages, {"en": ..., "zh": ...}, and shows the one of `language`.
    static engine::ui::TextVariantPicker LayoutTexts(Language language);
    /// Makes the layouts built from now on show texts in `language`.
    static void UseForLayouts(engine::Engine& engine, Language language);
    /// For picturing screens in both languages within one run (the panel gallery): from now
    /// on the texts chosen in code, the localised texts and the layouts built all take
    /// `language`, as in a run whose system language it is. The game itself never calls it.
    static void PreviewIn(engine::Engine& engine, Language language);

    Language initLanguage = Language::Chinese;  // not read

    /// Applies mLanguage to every LanguageImageComponent, then every LanguageTextComponent.
    void ChangLanguge();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int sceneLoadedListener_ = 0;
};
