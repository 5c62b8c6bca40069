/*
 * Drives the bag rain with two routines that share `time`: TimeDown lowers it once a second, and
 * BtnRain drops bags while it is above 0. InitBtn creates a bag, picks its start point and leaves
 * the matching end point in DownLine for BtnRain's tween. Taps are reported to FDYPanel, and when
 * the countdown ends TimeDown hides the panel and clears the bags.
 */
#include "game/ui/rewards/RainAnime.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/framework/UIManager.h"
#include "game/ui/rewards/FDYPanel.h"

namespace tween = engine::tween;

void RainAnime::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("downPostions", downPostions);
    visitor.Field("italicPostions", italicPostions);
    visitor.Field("timeText", timeText);
    visitor.Field("minDownSpeed", minDownSpeed);
    visitor.Field("maxDownSpeed", maxDownSpeed);
    visitor.Field("createSpeed", createSpeed);
}

void RainAnime::Start() {
    StartCoroutine(BtnRain());
    StartCoroutine(TimeDown());
}

engine::Routine RainAnime::BtnRain() {
    while (time > 0) {
        if (engine::GameObject* bag = InitBtn()) {
            // This is a duration, not a speed: a larger value makes the bag fall more slowly.
            const float fall = engine().random().Range(minDownSpeed, maxDownSpeed);
            auto* rect = bag->GetComponent<engine::ui::RectTransform>();
            // A tap can destroy the bag in mid-fall, so the tween's callbacks go through Refs that
            // they test first.
            engine::Ref<engine::ui::RectTransform> place(rect);
            engine::Ref<engine::GameObject> falling(bag);
            // DownLine is overwritten by the next InitBtn, so its value is taken now, as this
            // bag's own end point.
            tween::To(
                bag, [place] { return place ? place->anchoredPosition : glm::vec2(0.0f); },
                [place](glm::vec2 at) {
                    if (place) place->anchoredPosition = at;
                },
                glm::vec2(DownLine), fall)
                .SetEase(tween::Ease::Linear)
                .SetUpdate(true)
                .OnComplete([falling] { DieBtn(falling.get()); });
        }
        index += 1;
        co_await engine::WaitForSecondsRealtime{createSpeed};
    }
}

engine::GameObject* RainAnime::InitBtn() {
    // Diagonal falls from italicPostions; straight ones (downPostions) are never asked for.
    const auto& starts = DownType ? italicPostions : downPostions;
    engine::GameObject* layout = engine().resources().LoadTemplate("UI/Btn/FDBtn");
    // Without a template or start points no bag is made; BtnRain skips the fall and keeps its
    // rhythm.
    if (!layout || starts.empty()) return nullptr;
    engine::GameObject* bag =
        engine().Instantiate(*layout, UIManager::Instance().canvasTrans.get(), false);
    const float size = engine().random().Range(0.8f, 1.2f);
    bag->transform().localScale = glm::vec3(size, size, 0.0f);
    // Start points are used in turn: with 5 of them, index 5 wraps to 0.
    if (index >= static_cast<int>(starts.size())) index = 0;
    auto* rect = bag->GetComponent<engine::ui::RectTransform>();
    glm::vec2 start(0.0f);
    if (const auto& point = starts[static_cast<size_t>(index)]) start = point->anchoredPosition;
    if (rect) rect->anchoredPosition = start;
    engine::Ref<engine::GameObject> tapped(bag);
    if (auto* button = bag->GetComponent<engine::ui::Button>())
        button->onClick.Add([tapped] {
            // Looked up, not created: a bag outliving its rain counts for nothing.
            if (auto* panel = dynamic_cast<FDYPanel*>(UIManager::Instance().FindPanel("FDYPanel")))
                panel->OnBtnClick();
            DieBtn(tapped.get());
        });
    // For a diagonal fall from (500, 900) with DidLine 1400, the end point is (-900, -500).
    DownLine = glm::vec3(DownType ? start.x - DidLine : start.x, start.y - DidLine, 0.0f);
    buttons.emplace_back(bag);
    return bag;
}

void RainAnime::DieBtn(engine::GameObject* bag) {
    if (bag) engine::Engine::Current().Destroy(bag);
}

// The list still holds Refs to bags that were tapped or reached their end, hence the test before
// each Destroy.
void RainAnime::ClearBtn() {
    for (const auto& bag : buttons)
        if (bag) engine().Destroy(bag.get());
    buttons.clear();
}

engine::Routine RainAnime::TimeDown() {
    while (time > 0) {
        // The first step runs at once, so the text starts at 19. It shows 0 after 19 s, which
        // stops new bags, and the last wait brings the total to 20 s.
        time -= 1;
        if (timeText) timeText->text = std::to_string(time);
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
    engine::Log::Info("红包雨结束");
    UIManager::Instance().HidePanel<FDYPanel>();
    // The bags were created under the canvas, not under the panel, so hiding the panel does not
    // remove them.
    ClearBtn();
}
