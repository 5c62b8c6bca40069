#pragma once
// SettingPanel: the settings dialog of the main menu. Music and sound switches
// (the open button shows while the volume is on and turns it off, the closed
// one the reverse; BKMusic keeps the volumes across runs), the customer-service
// e-mail line, exit and logout. The channel record decides which of them show:
// showLogout, showMail, and the oppo channels hide the four audio switches.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"

class ChannelObj;

class SettingPanel final : public BasePanel {
    ENGINE_COMPONENT(SettingPanel)

public:
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> musicOpenBtn;   // music is on: turns it off
    engine::Ref<engine::ui::Button> musicCloseBtn;  // music is off: turns it on
    engine::Ref<engine::ui::Button> soundOpenBtn;   // sound is on: turns it off
    engine::Ref<engine::ui::Button> soundCloseBtn;  // sound is off: turns it on
    engine::Ref<engine::ui::Button> exitBtn;
    engine::Ref<engine::ui::Button> logoutBtn;
    engine::Ref<engine::ui::Text> email;  // "Email:" + the host's mail

    /// Base fade-in, then the common placement.
    void ShowPanel() override;
    /// Base fade-out, then the home placement.
    void HidePanel(std::function<void()> callback) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    void ApplyChannel(const ChannelObj& channel);
    void SetMusic(bool on);
    void SetSound(bool on);
    /// Shows the open or closed switch of each volume (none on the oppo channels).
    void ShowAudioSwitches();

    bool audioSwitchesHidden_ = false;
};
