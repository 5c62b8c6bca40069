/*
 * Draws a prize by weight and plays the highlight run that ends on it. StartLuckyDraw reads the
 * saved counter, picks the box, starts the Move coroutine and stores the reduced counter, so the
 * result is fixed before the frame moves. Move steps the frame from box to box and finally hands
 * the prize id to DrawPanel. `isRotate` bars a second draw until then, and `index` remembers the
 * last prize so that the next run starts from its box.
 */
#include "game/ui/rewards/goLuckyDraw.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/UIManager.h"
#include "game/ui/rewards/DrawPanel.h"

namespace tween = engine::tween;

namespace {

// Splits at each dash, so "30-26" gives 30 and 26. A part that does not start with a number makes
// std::stoi throw.
std::vector<int> SplitWeights(const std::string& text) {
    std::vector<int> weights;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, '-')) weights.push_back(std::stoi(part));
    return weights;
}

}  // namespace

void goLuckyDraw::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("transparentBox", transparentBox);
    visitor.Field("boxList", boxList);
}

void goLuckyDraw::Start() {
    num = engine().settings().GetInt(drawCountPPName, 0);
    if (transparentBox) transparentBox->gameObject().SetActive(false);
}

// The comparison is strict, so a value equal to a running sum goes to the next index. For
// 30-30-26-10-1-1-1-1, values 1 to 29 give 0, 30 to 59 give 1, and 99 gives 7. The value 100
// exceeds no sum and falls back to 0, which brings index 0 to exactly 30 of 100.
int goLuckyDraw::IndexFor(const std::vector<int>& rate, int r) {
    int sum = 0;
    for (size_t i = 0; i < rate.size(); ++i) {
        sum += rate[i];
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

int goLuckyDraw::RandomNum(const std::vector<int>& rate, int total) {
    return IndexFor(rate, engine().random().Range(1, total + 1));
}

glm::vec3 goLuckyDraw::TargetOf(int box) const {
    if (box < 0 || box >= static_cast<int>(boxList.size()) || !boxList[box]) return {};
    const engine::GameObject& element = *boxList[box];
    glm::vec2 place(element.transform().localPosition);
    if (auto* rect = element.GetComponent<engine::ui::RectTransform>())
        place += rect->anchoredPosition;
    return {place.x, place.y - 8.0f, 0.0f};
}

void goLuckyDraw::StartLuckyDraw() {
    engine::Settings& settings = engine().settings();
    // Read again from the settings, because the stored count may have changed since Start.
    num = settings.GetInt(drawCountPPName, 0);
    // Tested before `isRotate`, so a press while the last available draw is still running asks for
    // more draws.
    if (num == 0) {
        if (DrawPanel* panel = UIManager::Instance().GetPanel<DrawPanel>()) panel->AddDrawCount();
        return;
    }
    if (isRotate) return;
    engine::Log::Info("开始抽奖");
    isRotate = true;
    AA = SplitWeights("30-30-26-10-1-1-1-1");
    const int id = RandomNum(AA, 100);
    engine::Log::Info("抽奖:" + std::to_string(id));
    if (id < static_cast<int>(boxList.size())) chooseBox = boxList[id];
    if (transparentBox) transparentBox->gameObject().SetActive(true);
    StartCoroutine(Move(id));
    num -= 1;
    engine::Log::Info("次数" + std::to_string(num));
    if (num <= 0) num = 0;
    settings.SetInt(drawCountPPName, num);
    settings.Save();
    // The counter is stored before DrawPanel is told to update its count.
    if (DrawPanel* panel = UIManager::Instance().GetPanel<DrawPanel>()) panel->InitDrawCount();
    if (chooseBox)
        if (engine::GameObject* label = chooseBox->transform().Find("Text"))
            if (auto* text = label->GetComponent<engine::ui::Text>()) engine::Log::Info(text->text);
}

void goLuckyDraw::StepTo(int box) {
    if (!transparentBox) return;
    if (step_) step_.Complete();  // the previous step lands exactly on its box
    step_ = tween::LocalMove(&transparentBox->gameObject(), TargetOf(box), 0.1f);
}

// Runs from the previous prize to the last box, makes two full laps, then walks from box 0 to the
// new prize. With eight boxes, previous prize 3 and new prize 1, that is 5 + 16 + 2 = 23 steps of
// 0.1 s.
engine::Routine goLuckyDraw::Move(int id) {
    engine::Log::Info("抽奖动画");
    const int count = static_cast<int>(boxList.size());
    for (int box = index; box < count; ++box) {
        StepTo(box);
        co_await engine::WaitForSeconds{0.1f};
    }
    index = id;
    for (int lap = 0; lap < 2; ++lap)
        for (int box = 0; box < count; ++box) {
            StepTo(box);
            co_await engine::WaitForSeconds{0.1f};
        }
    for (int box = 0; box <= id && box < count; ++box) {
        if (step_) step_.Complete();
        // Ends the walk early when the frame is already on the target. For the last box this holds
        // at once, since the second lap finished there.
        if (transparentBox && transparentBox->transform().localPosition == TargetOf(id)) {
            transparentBox->transform().localPosition = TargetOf(id);
            break;
        }
        StepTo(box);
        co_await engine::WaitForSeconds{0.1f};
    }
    if (step_) step_.Complete();
    // Cleared before DrawPanel is called, so rotating() is already false while the prize is
    // handled.
    isRotate = false;
    if (DrawPanel* panel = UIManager::Instance().GetPanel<DrawPanel>()) {
        panel->InitDrawCount();
        panel->GetRewardDraw(id);
    }
}
