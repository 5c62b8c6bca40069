#pragma once
// DrawPanel: the lucky draw. Eight prize boxes, a highlight that runs over them
// (goLuckyDraw) and a saved number of draws; a watched video adds five.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/ui/rewards/goLuckyDraw.h"
#include "game/progress/SavedKeys.h"

class DrawPanel final : public BasePanel {
    ENGINE_COMPONENT(DrawPanel)

public:
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> drawBtn;      // a draw
    engine::Ref<engine::ui::Button> getCountBtn;  // five draws after a video
    engine::Ref<::goLuckyDraw> goLuckyDraw;       // the animation
    engine::Ref<engine::ui::Text> numTxt;         // "X" + draws left
    std::vector<std::string> itemSprite;          // pictures of the four vehicle prizes

    /// Redraws the counter and the buttons from the saved number of draws.
    void InitDrawCount();
    /// The saved number of draws left.
    int GetDrawCount();
    /// The rewarded grant "GetDrawCount": five more draws.
    void AddDrawCount();
    /// Pays prize `id` (0..7) of the lucky draw.
    void GetRewardDraw(int id);

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    std::string drawCountPPName{SavedKey::MarrowhaulLotteryDrawCount};
};
