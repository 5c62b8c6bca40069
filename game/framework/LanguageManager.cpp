/*
 * Keeps the run's language in a state object stored with the engine, so the static readers work
 * without a manager at hand. The first manager to wake picks the language, hands layouts a
 * matching text picker and listens for scene loads. Each load then pushes the language to the
 * localised images and texts.
 */
#include "game/framework/LanguageManager.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/LanguageImageComponent.h"
#include "game/framework/LanguageTextComponent.h"

namespace {
// The class-wide values of the manager, kept per engine run.
struct LanguageClassState {
    Language mLanguage = Language::English;
    bool isLoad = false;
};

// Null when no engine is current or no state was made yet; the readers then answer English and not
// loaded.
LanguageClassState* CurrentState() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().Service<LanguageClassState>()
                                        : nullptr;
}

// Makes the state at first need. The engine has to keep it, since the reference is returned after
// the local pointer is gone.
LanguageClassState& StateOf(engine::Engine& engine) {
    if (auto* state = engine.Service<LanguageClassState>()) return *state;
    auto state = std::make_shared<LanguageClassState>();
    engine.Provide(state);
    return *state;
}
}  // namespace

Language LanguageManager::mLanguage() {
    const LanguageClassState* state = CurrentState();
    return state ? state->mLanguage : Language::English;
}

bool LanguageManager::isLoad() {
    const LanguageClassState* state = CurrentState();
    return state && state->isLoad;
}

engine::ui::TextVariantPicker LanguageManager::LayoutTexts(Language language) {
    // A view of a string literal, so the copy held by the picker stays valid for as long as the
    // picker lives.
    const std::string_view wanted = language == Language::Chinese ? "zh" : "en";
    return [wanted](const engine::ui::TextVariants& variants, std::string& chosen,
                    std::string& problem) {
        // Variants come in the order of their names.
        if (variants.size() != 2 || variants[0].name != "en" || variants[1].name != "zh") {
            problem = "expects a string or {\"en\": ..., \"zh\": ...}";
            return false;
        }
        // The check above fixes the positions: Chinese takes entry 1, English entry 0.
        chosen = variants[wanted == "zh" ? 1 : 0].text;
        return true;
    };
}

void LanguageManager::UseForLayouts(engine::Engine& engine, Language language) {
    if (engine::ui::UiSystem* ui = engine::ui::Find(engine))
        ui->SetTextVariantPicker(LayoutTexts(language));
}

void LanguageManager::PreviewIn(engine::Engine& engine, Language language) {
    // isLoad is left alone, so a first manager waking later still replaces this language with the
    // system's.
    StateOf(engine).mLanguage = language;
    UseForLayouts(engine, language);
}

void LanguageManager::Awake() {
    LanguageClassState& state = StateOf(engine());
    // A later copy leaves before it subscribes, so its listener id stays 0 and OnDestroy removes
    // nothing.
    if (state.isLoad) {
        engine().Destroy(&gameObject());
        return;
    }
    state.isLoad = true;
    engine().DontDestroyOnLoad(&gameObject());
    state.mLanguage =
        engine::IsChinese(engine().systemLanguage) ? Language::Chinese : Language::English;
    // Layout texts that carry both variants are built in the same language.
    UseForLayouts(engine(), state.mLanguage);
    // The listener captures this object, which is why OnDestroy must remove it.
    sceneLoadedListener_ =
        engine().sceneLoaded().Add([this](const std::string&, int) { ChangLanguge(); });
}

void LanguageManager::OnDestroy() {
    if (sceneLoadedListener_ != 0) engine().sceneLoaded().Remove(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void LanguageManager::ChangLanguge() {
    const Language language = mLanguage();
    engine::Log::Info("=======================" + std::string(LanguageName(language)));
    for (LanguageImageComponent* image : engine().FindObjectsOfType<LanguageImageComponent>(true))
        image->ChangLanguage(language);
    for (LanguageTextComponent* text : engine().FindObjectsOfType<LanguageTextComponent>(true))
        text->ChangLanguage(language);
}
