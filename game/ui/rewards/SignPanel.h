#pragma once
// SignPanel: the seven-day sign-in calendar. The calendar starts on the day of
// the first sign-in; day index i is the i-th calendar day after it, with a
// rising coin prize. A missed day can be caught up after a watched video.
//
// Day states (checkInRecords and "CheckInRecord" + index): 0 not signed,
// 1 not signed and after the current day when last drawn, 2 signed.
// Each day element has at least six children; three are switched by position:
// child 3 (the catch-up button "BuSign") for a state-1 day that is not the
// current one, child 4 (the sign-in button "Sign") on the current day while
// unsigned, child 5 (the "signed" mark) for a signed day.
//
// From the eighth calendar day after the first sign-in on, the old calendar is
// over: the panel shows a fresh one, and the sign-in starts it from today.
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class SignPanel final : public BasePanel {
    ENGINE_COMPONENT(SignPanel)

public:
    static constexpr std::array<int, 7> kPrizes{200, 400, 600, 700, 900, 1000, 5000};

    engine::Ref<engine::ui::Button> closeBtn;
    std::vector<engine::Ref<engine::GameObject>> checkInButtons;  // the days, in day order
    std::array<int, 7> checkInRecords{};                          // the state of each day

    /// Signs in for the current day; `id` (day number from 1) is only stored.
    void Sign(int id);
    /// Catches up day `id` (from 1) after a watched video (the rewarded grant "sign").
    void BuSign(int id);
    /// Pays the coins of day index `today`.
    void GetReward(int today);

    /// Index of the current day as last loaded (negative when the clock is before the
    /// first sign-in; 7 once the calendar is over).
    int currentDay() const { return diffDay; }

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    /// The prize of day index `day`, through the prize grant.
    static void PayDay(int day);
    void LoadAndDraw();
    /// Switches the day children for the records, with day index `today` as the current day.
    void Draw(int today);
    void SaveRecords();
    /// A fresh calendar in memory: day index 0 current and unsigned, the others after it.
    void StartNewCalendar();

    int diffDay = 0;
    int signId = 0;
    int rewardDay = 7;
};
