#pragma once
// goLuckyDraw: the lucky draw's animation on the DrawPanel layout. A highlight
// frame runs over the eight prize boxes, lap after lap, and stops on the prize
// drawn by weight; the saved counter "MarrowhaulLotteryDrawCount" is spent when
// the draw starts, the prize is paid when the animation ends.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/progress/SavedKeys.h"

class goLuckyDraw final : public engine::Component {
    ENGINE_COMPONENT(goLuckyDraw)

public:
    engine::Ref<engine::ui::Image> transparentBox;         // the running highlight frame
    std::vector<engine::Ref<engine::GameObject>> boxList;  // box k = prize id k

    /// Starts a draw; with no draws left asks DrawPanel for more instead.
    void StartLuckyDraw();
    /// r drawn from 1 to total (both included), then IndexFor(rate, r).
    int RandomNum(const std::vector<int>& rate, int total);
    /// The first index whose running sum of weights is above r; 0 when none is.
    static int IndexFor(const std::vector<int>& rate, int r);

    /// A draw animation is running.
    bool rotating() const { return isRotate; }
    /// Where the highlight goes for box `box`: its place, 8 units lower.
    glm::vec3 TargetOf(int box) const;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    engine::Routine Move(int id);
    /// One step onto box `box`: 0.1 s of movement, 0.1 s of waiting (game time).
    void StepTo(int box);

    engine::Ref<engine::GameObject> chooseBox;
    bool isRotate = false;
    int index = 0;
    int num = 0;
    std::string drawCountPPName{SavedKey::MarrowhaulLotteryDrawCount};
    std::vector<int> AA;
    engine::tween::Tween step_;
};
