#pragma once
// ZoPP: the privacy gate of the first scene (build index 0). A player who has
// not accepted the policy sees ppView (accept, exit, read the policy); once
// accepted (saved as "Agreed" under "Agree to the privacy policy", exact case)
// every start shows only hdView, the health-advice screen with the host's age
// badge and software-registration lines, for 1.5 s of game time before the
// start scene (build index 1) loads.
//
// Buttons of the layout: onEnter (accept), onExit (quit), showPP (the host's
// policy), show (the policy text in the game's own view, ZoPPDetails).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ChannelObj;

class ZoPP final : public engine::Component {
    ENGINE_COMPONENT(ZoPP)

public:
    engine::Ref<engine::GameObject> ppView;    // the privacy-policy screen
    engine::Ref<engine::GameObject> hdView;    // the health-advice screen
    engine::Ref<engine::ui::Image> AGE;        // the age-rating badge
    engine::Ref<engine::ui::Text> SCI_author;  // software registration author line
    engine::Ref<engine::ui::Text> SCI_number;  // software registration number line
    /// Badge pictures (sprite names) for ratings 1 to 4, in that order.
    std::vector<std::string> AGEImgArr;

    /// "onEnterGame", the health screen, then the start scene 1.5 s later.
    void openGame();
    /// Shows hdView, asks for the channel record and schedules JumpGameScene.
    void showHealthAdvice();
    /// The host's policy ("YinSiZhengCe").
    void showPP();
    /// Quits through the host ("ADShowQuit").
    void onExit();
    /// Saves the consent, then openGame.
    void onEnter();
    /// Loads build index 1.
    void JumpGameScene();

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    static const engine::MethodTable<ZoPP>& Methods();
    void ShowChannel(const ChannelObj& channel);
    void ShowPolicyText();
};
