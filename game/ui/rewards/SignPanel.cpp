/*
 * Runs the sign-in calendar from saved settings: a sign-in count, the date of the first sign-in
 * and one state per day. Loading turns the date into a current day index and redraws the day
 * elements from the states. Signing in or catching up changes a state in memory, pays the coins,
 * saves, and then loads again, so saving has to come before the reload or the change would be
 * lost. A finished calendar is replaced in memory for display and reaches the settings with the
 * next sign-in.
 */
#include "game/ui/rewards/SignPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "game/framework/UIManager.h"
#include "game/host/AdShow.h"
#include "game/progress/WallClock.h"
#include "game/ui/rewards/RewardGrant.h"
#include "game/progress/SavedKeys.h"

namespace {

std::string RecordKey(int day) {
    return SavedKey::Indexed(SavedKey::CheckInRecord, day);
}

// A missing child is skipped, so a day element with fewer children still draws the rest.
void ShowChild(engine::GameObject& day, size_t child, bool shown) {
    if (engine::GameObject* element = day.transform().GetChild(child)) element->SetActive(shown);
}

engine::ui::Button* ButtonOfChild(engine::GameObject& day, size_t child) {
    engine::GameObject* element = day.transform().GetChild(child);
    return element ? element->GetComponentInChildren<engine::ui::Button>(true) : nullptr;
}

}  // namespace

void SignPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("checkInButtons", checkInButtons);
}

void SignPanel::Init() {
    if (closeBtn)
        closeBtn->onClick.Add([] {
            UIManager::Instance().HidePanel<SignPanel>();
            RewardGrant::PlayButton();
        });
    // Handlers get the day number counted from 1, while the arrays count from 0. Element 2, for
    // example, passes 3, and Sign and BuSign subtract the 1 again.
    for (size_t i = 0; i < checkInButtons.size(); ++i) {
        if (!checkInButtons[i]) continue;
        const int day = static_cast<int>(i) + 1;
        if (auto* catchUp = ButtonOfChild(*checkInButtons[i], 3))
            catchUp->onClick.Add([this, day] {
                BuSign(day);
                RewardGrant::PlayButton();
            });
        if (auto* sign = ButtonOfChild(*checkInButtons[i], 4))
            sign->onClick.Add([this, day] {
                Sign(day);
                RewardGrant::PlayButton();
            });
    }
    LoadAndDraw();
}

// Rebuilds `diffDay` and the records from the settings, then redraws. Changes held only in memory
// are overwritten here, so callers save first.
void SignPanel::LoadAndDraw() {
    engine::Settings& settings = engine().settings();
    const int count = settings.GetInt(SavedKey::checkDayCount, 0);
    const std::string dateText = settings.GetString(SavedKey::checkDay, "");
    // Before any sign-in there is no start date, so `diffDay` keeps its initial 0 and the first
    // element is the current day. An unreadable date also leaves the previous value in place.
    if (count > 0) {
        if (auto first = LocalDateTime::ParseShortDate(dateText))
            diffDay = std::min(AdShow::AdDayDiff(*first, WallClock::Current().Now()), rewardDay);
        else
            engine::Log::Warn("SignPanel: unreadable \"checkDay\" '" + dateText + "'");
    }
    engine::Log::Info(std::to_string(diffDay));
    if (diffDay >= rewardDay) {
        // The calendar is over: show the new one the next sign-in starts, with nothing
        // to catch up before it has started.
        StartNewCalendar();
        Draw(0);
        for (const auto& day : checkInButtons)
            if (day) ShowChild(*day, 3, false);
        // StartNewCalendar set `diffDay` to 0 for the drawing. Putting it back to 7 lets Sign
        // recognise the finished calendar and makes BuSign refuse until a new one has begun.
        diffDay = rewardDay;
        return;
    }
    for (int i = 0; i < static_cast<int>(checkInRecords.size()); ++i) {
        checkInRecords[i] = settings.GetInt(RecordKey(i), 0);
        // Days after the current one become 1 unless already signed. With `diffDay` 2, a stored 0
        // at index 4 turns into 1, while a 2 there stays 2.
        if (i > diffDay && checkInRecords[i] != 2) checkInRecords[i] = 1;
    }
    Draw(diffDay);
}

// Sets the three switchable children of each day so that at most one is visible. The signed state
// is tested first, so a signed current day shows its mark and not the sign-in button. A day in
// state 0 that is not `today` matches no branch and keeps its children as they were.
void SignPanel::Draw(int today) {
    const size_t days = std::min(checkInButtons.size(), checkInRecords.size());
    for (size_t i = 0; i < days; ++i) {
        if (!checkInButtons[i]) continue;
        engine::GameObject& day = *checkInButtons[i];
        const int state = checkInRecords[i];
        const bool current = static_cast<int>(i) == today;
        if (state == 2) {
            ShowChild(day, 3, false);
            ShowChild(day, 4, false);
            ShowChild(day, 5, true);
        } else if (current && (state == 0 || state == 1)) {
            ShowChild(day, 3, false);
            ShowChild(day, 4, true);
            ShowChild(day, 5, false);
        } else if (state == 1) {
            ShowChild(day, 3, true);
            ShowChild(day, 4, false);
            ShowChild(day, 5, false);
        }
    }
}

void SignPanel::SaveRecords() {
    engine::Settings& settings = engine().settings();
    for (int i = 0; i < static_cast<int>(checkInRecords.size()); ++i)
        settings.SetInt(RecordKey(i), checkInRecords[i]);
    settings.Save();
}

// Changes memory only; nothing is stored until SaveRecords runs.
void SignPanel::StartNewCalendar() {
    diffDay = 0;
    checkInRecords.fill(1);
    checkInRecords[0] = 0;
}

// Works on `diffDay`, not on the button's day, so whichever sign-in button is pressed, the current
// day is signed.
void SignPanel::Sign(int id) {
    signId = id - 1;
    engine::Settings& settings = engine().settings();
    const int count = settings.GetInt(SavedKey::checkDayCount, 0);
    // After a first sign-in, index 0 means that sign-in was today. A negative index stops here
    // too, which keeps the array accesses below within 0 to 6.
    if (count >= 1 && diffDay <= 0) {
        AdShow::AdAlert("今日已签到!", "Signed in!");
        return;
    }
    // Must come before the record lookup, because index 7 lies outside the seven records.
    // Afterwards `diffDay` is 0 and its state is unsigned.
    if (diffDay >= rewardDay) {
        engine::Log::Info("签到周期结束，开始新的签到周期");
        StartNewCalendar();
    }
    if (checkInRecords[diffDay] == 2) {
        engine::Log::Info("今日已签到");
    } else {
        checkInRecords[diffDay] = 2;
        const auto unsigned_days = std::count(checkInRecords.begin(), checkInRecords.end(), 0);
        engine::Log::Info("今日签到成功，未签到天数为" + std::to_string(unsigned_days));
        settings.SetInt(SavedKey::checkDayCount, settings.GetInt(SavedKey::checkDayCount, 0) + 1);
        // Only index 0 writes the date, since it anchors the whole calendar. Writing it on later
        // days would move the start and set the index back to 0.
        if (diffDay == 0)
            settings.SetString(SavedKey::checkDay, WallClock::Current().Now().ShortDateText());
        GetReward(diffDay);
    }
    SaveRecords();
    LoadAndDraw();
}

// Requests a video and marks the day signed only on a true answer. The sign-in count and the start
// date stay unchanged, so catching up does not shift the calendar.
void SignPanel::BuSign(int id) {
    signId = id - 1;
    engine::Log::Info("补签" + std::to_string(signId));
    if (diffDay >= rewardDay) return;  // the old calendar is over and the new one not begun
    // The answer can arrive after the panel is gone, so the callback holds a Ref and tests it
    // instead of using `this`.
    engine::Ref<SignPanel> self(this);
    RewardGrant::RequestVideo("sign", [self, asked = signId](bool watched) {
        if (!watched) {
            AdShow::AdAlert(
                "观看完整视频才能补签成功!",
                "Only by watching the complete video can the endorsement be successful!");
            return;
        }
        SignPanel* panel = self.get();
        // With the panel still there, its latest `signId` decides, which a later press may have
        // changed. Without it, the day captured at the request is used.
        const int day = panel ? panel->signId : asked;
        if (day < 0 || day >= static_cast<int>(kPrizes.size())) return;
        if (!panel) {  // closed meanwhile: the watched video still catches the day up
            engine::Settings& settings = engine::Engine::Current().settings();
            settings.SetInt(RecordKey(day), 2);
            settings.Save();
            PayDay(day);
            return;
        }
        panel->checkInRecords[day] = 2;
        panel->GetReward(day);
        panel->SaveRecords();
        panel->LoadAndDraw();
    });
}

void SignPanel::GetReward(int today) {
    PayDay(today);
}

// Static, so that a prize can be paid after the panel is gone. An index outside the prize table
// pays nothing; index 2 pays 600 coins.
void SignPanel::PayDay(int day) {
    if (day < 0 || day >= static_cast<int>(kPrizes.size())) return;
    RewardGrant::Prize(RewardGrant::kCoins, kPrizes[day], "", [] { RewardGrant::RefreshMenu(); });
}

void SignPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void SignPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}
