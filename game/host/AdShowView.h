#pragma once
// AdShowView: the settings strip of host services — privacy-policy and
// more-games buttons, a logout button and the customer-service mail line,
// each shown as the channel record says (asked once, before the first frame).
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ChannelObj;

class AdShowView final : public engine::Component {
    ENGINE_COMPONENT(AdShowView)

public:
    engine::Ref<engine::ui::Button> policyButton;  // shown when ysclBtn; sends "YinSiZhengCe"
    engine::Ref<engine::ui::Button> moreButton;  // shown when moreGames; sends "ADShowMoreExciting"
    engine::Ref<engine::ui::Button> resButton;  // shown when showLogout; its action is the layout's
    engine::Ref<engine::ui::Text> emailText;    // shown when showMail: "Email:" + mail

    void OnClickPolicyButton();
    void OnClickMoreButton();

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void OnChannel(const ChannelObj& record);
};
