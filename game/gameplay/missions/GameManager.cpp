/*
 * Ends a level by time-out or by win, both freezing the game through the time scale. Each frame
 * takes the enemy census before the countdown, so a win can still be scheduled after a time-out.
 * Since TimeUp() and Win() may both run, they share the ResultShowing() check, which keeps the
 * panel that came first.
 */
#include "game/gameplay/missions/GameManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/gameplay/hero/GameTags.h"

namespace {

/// The panel manager's loss or win panel is on screen (both are asked for, as
/// the hero's death does, so whichever result came first stays).
bool ResultShowing() {
    UIManager& panels = UIManager::Instance();
    BasePanel* lost = panels.GetPanel("LostPanel");
    BasePanel* win = panels.GetPanel("WinPanel");
    return (lost && lost->gameObject().activeSelf()) || (win && win->gameObject().activeSelf());
}

}  // namespace

void GameManager::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("enemyCount", enemyCount);
    visitor.Field("time", time);
    visitor.Field("minutes", minutes);
    visitor.Field("seconds", seconds);
    visitor.Field("time2", time2);
    visitor.Field("islevelfailed", islevelfailed);
}

std::string GameManager::FormatClock(int minutes, int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return text;
}

void GameManager::Update() {
    engine::Engine& world = engine();
    enemyCount = static_cast<int>(world.CountActiveWithTag(GameTags::Surrender));
    // Win() does not count again, so an enemy appearing within the 2 s does not stop a win already
    // scheduled.
    if (enemyCount == 0 && world.time().time != winScheduledAt_) {
        winScheduledAt_ = world.time().time;
        Invoke([this] { Win(); }, 2.0f);
    }
    // After a time-out the clock stops here, which keeps TimeUp() from running again.
    if (islevelfailed) return;
    time -= world.time().deltaTime;
    // 125.7 gives 125, shown as 2:05; -0.4 gives 0, still 0:00; -1.0 gives -1 and reaches
    // TimeUp().
    time2 = static_cast<int>(std::trunc(time));
    if (time2 >= 0) {
        minutes = time2 / 60;
        seconds = time2 % 60;
        auto* hud = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
        if (hud && hud->timeText) hud->timeText->text = FormatClock(minutes, seconds);
        return;
    }
    TimeUp();
}

void GameManager::TimeUp() {
    islevelfailed = true;
    engine::Log::Info("游戏失败");
    if (!ResultShowing()) UIManager::Instance().ShowPanel("LostPanel");
    engine().time().timeScale = 0.0f;
}

void GameManager::Win() {
    engine::Log::Info("游戏胜利");
    if (!ResultShowing()) UIManager::Instance().ShowPanel("WinPanel");
    engine().time().timeScale = 0.0f;
}
