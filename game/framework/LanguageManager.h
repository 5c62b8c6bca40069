#pragma once
// LanguageManager: chooses the language of the run from the system language
// (Chinese for every Chinese variant, English otherwise) and, after every
// scene load, pushes it to every localised text and image, inactive ones too.
// The first manager of a run survives scene loads; later copies destroy themselves.
#include "engine/core/Component.h"
#include "game/framework/Language.h"

class LanguageManager final : public engine::Component {
    ENGINE_COMPONENT(LanguageManager)

public:
    /// The language of the run; English until a manager has set itself up.
    static Language mLanguage();
    /// True once a manager of this run has set itself up.
    static bool isLoad();

    Language initLanguage = Language::Chinese;  // not read

    /// Applies mLanguage to every LanguageImageComponent, then every LanguageTextComponent.
    void ChangLanguge();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int sceneLoadedListener_ = 0;
};
