#pragma once
// TurnPanel: the eight-segment prize wheel. One spin costs drawPrice coins; a
// watched video gives five free spins in a row, each waiting for its prize
// notice to be closed. Segment k rests under the pointer at 45 x (k - 1)
// degrees; segment 8 is never drawn.
//
// While a spin runs, the video, coin and close buttons are locked; they unlock
// when the prize notice is closed.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/ui/rewards/RewardGrant.h"

class TurnPanel final : public BasePanel {
    ENGINE_COMPONENT(TurnPanel)

public:
    engine::Ref<engine::GameObject> turnTable;    // the wheel; turns about its z axis
    engine::Ref<engine::ui::Button> adDrawBtn;    // five free spins after a video
    engine::Ref<engine::ui::Button> coinDrawBtn;  // one spin for coins
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> proBtn;  // the odds page
    engine::Ref<engine::ui::Text> price;     // "X" + drawPrice
    int drawPrice = 500;                     // coins per spin
    engine::tween::Sequence sequence;        // the running spin
    int dwId = 0;                            // segment of the last spin, 1..7
    bool Drawflag = false;                   // set when a prize notice is closed
    bool isFiveDraw = false;                 // the spins come from the video reward

    /// The prize of segment 1..8: odd ids coins (100, 200, 300, 400), even ids brawns (1..4).
    static const PrizeEntry& SegmentPrize(int segment);
    /// The wheel's rest angle for a segment: 45 x (segment - 1) degrees.
    static float RestAngle(int segment) { return 45.0f * static_cast<float>(segment - 1); }

    /// A coin spin; too few coins open GetCoinsPanel instead.
    void PlayTurn();
    /// The rewarded grant "Draws": five free spins on a true answer.
    void AdPlayTurn();
    /// One spin: locks the buttons, draws the segment and turns the wheel for 4 s.
    void PlayDraw();
    void OnTurnUpdate();
    void OnTurnFinished();

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    engine::Routine PlayFiveDraw();
    void SetButtonsInteractable(bool interactable);
};
