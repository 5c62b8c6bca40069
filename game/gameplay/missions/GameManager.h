#pragma once
// GameManager: the mission of a level scene (one per level). Every frame it
// counts the living enemies — active objects tagged "Surrender" — and, while
// none is left, schedules Win() 2 s later (scaled time); then it runs the
// countdown `time` and writes it to the HUD's timeText as "m:ss".
//
// `time2` is `time` truncated toward zero, so the display shows 0:00 for the
// last two seconds (time in -1..1) and the loss comes when `time` reaches -1:
// "游戏失败" is logged, the loss panel shown unless a result panel already is,
// and the time scale set to 0. Win() logs "游戏胜利", shows the win panel unless
// a result panel already is, and sets the time scale to 0; since the census keeps
// scheduling it while no enemy lives, the win holds the game frozen even if
// something sets the time scale back to 1.
#include <string>

#include "engine/core/Component.h"

class GameManager final : public engine::Component {
    ENGINE_COMPONENT(GameManager)

public:
    int enemyCount = 0;          // active "Surrender" markers counted this frame
    float time = 0.0f;           // seconds left; the level's time limit (level file)
    int minutes = 0;             // whole minutes shown
    int seconds = 0;             // seconds shown, 0..59
    int time2 = 0;               // whole seconds left, time truncated toward zero
    bool islevelfailed = false;  // the time-out loss has happened

    /// Shows the win (scheduled by the census).
    void Win();

    /// "m:ss" with at least one digit of minutes and two of seconds (2:05, 0:09).
    static std::string FormatClock(int minutes, int seconds);

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    void TimeUp();
    /// Scaled time of the last frame that scheduled a Win (several frames at the
    /// same moment, as while the game is frozen, schedule it once).
    double winScheduledAt_ = -1.0;
};
