#pragma once
// Small helpers the menu panels share: wiring a layout button to a handler and
// the button sound every handler ends with.
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/BKMusic.h"
#include "game/framework/UIManager.h"

namespace menus {

/// Adds `handler` to the button's clicks (nothing when the layout left it unset).
inline void OnClick(const engine::Ref<engine::ui::Button>& button, std::function<void()> handler) {
    if (button) button->onClick.Add(std::move(handler));
}

/// "Sounds/Button" through the audio manager.
inline void PlayButtonSound() {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

/// Shows the panel class `name` through the panel manager; a class whose layout
/// is not in the build is logged by the manager and nothing opens.
inline void ShowPanelNamed(std::string_view name) {
    UIManager::Instance().ShowPanel(name);
}

/// Shows or hides the object of a layout element (nothing when unset).
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
    if (element) element->gameObject().SetActive(shown);
}

}  // namespace menus
