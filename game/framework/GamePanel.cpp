/*
 * Switches a game screen on and off without a visible fade and leads its home button back to the
 * home scene.
 */
#include "game/framework/GamePanel.h"

#include "engine/core/Engine.h"
#include "game/framework/BKMusic.h"

void GamePanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("homeBtn", homeBtn);
}

void GamePanel::ShowPanel() {
    gameObject().SetActive(true);
}

void GamePanel::HidePanel(std::function<void()> callback) {
    gameObject().SetActive(false);
    // The panel is already inactive here; the base call is still needed because its fade-out is
    // what runs the callback.
    BasePanel::HidePanel(std::move(callback));
}

void GamePanel::Init() {
    if (homeBtn) homeBtn->onClick.Add([this] { OnHome(); });
}

void GamePanel::OnHome() {
    engine().LoadScene("LoadHomeScene");
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}
