/*
 * Drives the home screen: shows and hides it without a fade, prints the coin balance and starts
 * level 1 from the play button. Both widgets are optional, and each use checks for a missing one.
 */
#include "game/framework/MainPanel.h"

#include "engine/core/Engine.h"
#include "game/framework/BKMusic.h"
#include "game/host/AdShow.h"
#include "game/progress/BrawnManager.h"

void MainPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("playBtn", playBtn);
    visitor.Field("coins", coins);
}

void MainPanel::ChangeCoins() {
    if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

void MainPanel::ShowPanel() {
    gameObject().SetActive(true);
    AdShow::AdHome();
}

void MainPanel::HidePanel(std::function<void()> callback) {
    // The object disappears at once, but the base hide must still run, since it receives the
    // callback with which UIManager destroys and unregisters the panel.
    gameObject().SetActive(false);
    BasePanel::HidePanel(std::move(callback));
}

void MainPanel::Init() {
    BrawnManager::Instance().InitFirstRun();
    if (playBtn) playBtn->onClick.Add([this] { OnPlay(); });
}

void MainPanel::OnPlay() {
    // Set before the scene change because the loading scene builds the level's name from this
    // value.
    BrawnManager::Instance().tempLevelId = 1;
    engine().LoadScene("LoadScene");
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}
