#pragma once
// The two languages of the game's texts. Layout texts carry both variants;
// UiSystem::SetLanguage picks the one that templates are built with.
namespace engine::ui {

enum class UiLanguage { English = 0, Chinese = 1 };

}  // namespace engine::ui
