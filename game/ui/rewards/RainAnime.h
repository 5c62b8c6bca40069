#pragma once
// RainAnime: the lucky-bag rain on FDYPanel's rain form. For `time` seconds of
// real time a bag button ("UI/Btn/FDBtn") appears every createSpeed seconds at
// the next start point and falls DidLine units left and DidLine down, linearly,
// in a time drawn between minDownSpeed and maxDownSpeed; a tapped bag counts for
// FDYPanel and disappears, an untapped one disappears at its end point.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class RainAnime final : public engine::Component {
    ENGINE_COMPONENT(RainAnime)

public:
    std::vector<engine::Ref<engine::ui::RectTransform>> downPostions;    // straight falls (unused)
    std::vector<engine::Ref<engine::ui::RectTransform>> italicPostions;  // diagonal falls, in turn
    engine::Ref<engine::ui::Text> timeText;                              // the countdown
    float minDownSpeed = 1.0f;                                           // shortest fall, seconds
    float maxDownSpeed = 4.0f;                                           // longest fall, seconds
    float createSpeed = 0.4f;                                            // seconds between two bags

    /// Creates one bag at the next start point.
    engine::GameObject* InitBtn();
    /// Destroys a bag (nothing when it is already gone).
    static void DieBtn(engine::GameObject* bag);
    /// Destroys every bag created.
    void ClearBtn();

    int secondsLeft() const { return time; }
    const std::vector<engine::Ref<engine::GameObject>>& bags() const { return buttons; }

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    engine::Routine BtnRain();
    engine::Routine TimeDown();

    int time = 20;
    int index = 0;
    glm::vec3 DownLine{0.0f};
    float DidLine = 1400.0f;
    bool DownType = true;
    std::vector<engine::Ref<engine::GameObject>> buttons;
};
