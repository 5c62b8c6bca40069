#pragma once
// GirdPanel: nine covered boxes, each hiding a fixed prize; a draw opens one
// still-covered box at random. Opened boxes are saved ("GirdBox" + id). Two
// draws per showing are free while fewer than two boxes are open; further
// draws need a watched video.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"
#include "game/ui/rewards/GirdImg.h"
#include "game/ui/rewards/GirdItem.h"
#include "game/ui/rewards/RewardGrant.h"

class GirdPanel final : public BasePanel {
    ENGINE_COMPONENT(GirdPanel)

public:
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> openBtn;   // a draw after a video
    engine::Ref<engine::ui::Button> freeBtn;   // a free draw
    std::vector<engine::Ref<GirdItem>> Items;  // covers, position = box id
    std::vector<engine::Ref<GirdImg>> imgs;    // prize pictures, position = box id
    std::vector<std::string> sprites;          // 0 coin picture, 1 brawn picture

    /// The prize of box 0..8.
    static const PrizeEntry& BoxPrize(int id);
    /// 1 (coins) for even ids, 2 (brawns) for odd ones.
    static int GetDrawType(int id) {
        return id % 2 == 0 ? RewardGrant::kCoins : RewardGrant::kBrawns;
    }
    /// The picture of a prize type: entry 1 for type 2, entry 0 otherwise.
    std::string GetImg(int type) const;

    void DrawBox();
    void AdDrawBox();
    /// Pays box `id`, saves it opened and shows the notice.
    void OnDraw(int id);

    /// Ids of the boxes still covered.
    const std::vector<int>& coveredBoxes() const { return dwIds; }

    void ShowPanel() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    void OpenRandomBox();

    std::vector<int> dwIds{0, 1, 2, 3, 4, 5, 6, 7, 8};
    int drawCount = 0;
    int drawLimitCount = 2;
};
