/*
 * Runs the settings dialog: buttons change the stored volumes or open other panels, and a channel
 * record from the host decides what is visible. Init asks for that record and wires the clicks;
 * ApplyChannel handles the answer when it comes. Both paths end in ShowAudioSwitches, which
 * derives the four switch buttons from BKMusic's volumes and audioSwitchesHidden_, so no handler
 * toggles a button itself.
 */
#include "game/ui/menus/SettingPanel.h"

#include "engine/core/Engine.h"
#include "game/framework/Language.h"
#include "game/framework/LanguageManager.h"
#include "game/host/AdShow.h"
#include "game/host/Channel.h"
#include "game/host/ChannelObj.h"
#include "game/host/ClientIdeSystem.h"
#include "game/ui/menus/ExitPanel.h"
#include "game/ui/menus/LogoutPanel.h"
#include "game/ui/menus/MenuButtons.h"

void SettingPanel::VisitFields(engine::FieldVisitor& visitor) {
    BasePanel::VisitFields(visitor);
    visitor.Field("closeBtn", closeBtn);
    visitor.Field("musicOpenBtn", musicOpenBtn);
    visitor.Field("musicCloseBtn", musicCloseBtn);
    visitor.Field("soundOpenBtn", soundOpenBtn);
    visitor.Field("soundCloseBtn", soundCloseBtn);
    visitor.Field("exitBtn", exitBtn);
    visitor.Field("logoutBtn", logoutBtn);
    visitor.Field("email", email);
}

void SettingPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void SettingPanel::HidePanel(std::function<void()> callback) {
    BasePanel::HidePanel(std::move(callback));
    AdShow::AdHome();
}

void SettingPanel::Init() {
    engine::Ref<SettingPanel> self(this);
    // The answer may come at any time relative to the rest of Init. The hide decision is kept in
    // audioSwitchesHidden_, so the ShowAudioSwitches call at the end of Init respects it in either
    // order. The handler goes through self because the panel may be gone by then.
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback([self](const ChannelObj& channel) {
                                 if (SettingPanel* panel = self.get()) panel->ApplyChannel(channel);
                             }));
    using menus::OnClick;
    using menus::PlayButtonSound;
    OnClick(closeBtn, [] {
        UIManager::Instance().HidePanel<SettingPanel>();
        PlayButtonSound();
    });
    OnClick(exitBtn, [] {
        if (ExitPanel* exit = UIManager::Instance().GetPanel<ExitPanel>()) exit->ShowPanel();
        PlayButtonSound();
    });
    OnClick(logoutBtn, [] {
        UIManager::Instance().ShowPanel<LogoutPanel>();
        PlayButtonSound();
    });
    // Builds a click handler from a setter and the value it should pass. The sound plays even when
    // self no longer resolves to a panel.
    auto onSelf = [self](void (SettingPanel::*set)(bool), bool on) {
        return [self, set, on] {
            if (SettingPanel* panel = self.get()) (panel->*set)(on);
            PlayButtonSound();
        };
    };
    // The open button is visible while music is on, so its click passes false; the close button
    // passes true.
    OnClick(musicOpenBtn, onSelf(&SettingPanel::SetMusic, false));
    OnClick(musicCloseBtn, onSelf(&SettingPanel::SetMusic, true));
    OnClick(soundOpenBtn, onSelf(&SettingPanel::SetSound, false));
    OnClick(soundCloseBtn, onSelf(&SettingPanel::SetSound, true));
    ShowAudioSwitches();
}

void SettingPanel::ApplyChannel(const ChannelObj& channel) {
    menus::SetShown(logoutBtn, channel.showLogout);
    menus::SetShown(email, channel.showMail);
    // The text is filled in even when showMail has just hidden the line.
    if (email)
        email->text = (LanguageManager::mLanguage() == Language::Chinese ? "客服邮箱:" : "Email:") +
                      channel.mail;
    if (IsOppoGroup(channel.initChannel)) {
        // Nothing in the class clears this flag, so later volume changes cannot bring the switches
        // back.
        audioSwitchesHidden_ = true;
        ShowAudioSwitches();
    }
}

void SettingPanel::SetMusic(bool on) {
    // Switching back on sets full volume: a value of 0.4 turned off and on again becomes 1.0.
    // Without a BKMusic the change is skipped, but the save and redraw still run.
    if (BKMusic* music = BKMusic::Instance()) music->ChangeMusicValue(on ? 1.0f : 0.0f);
    engine().settings().Save();  // the switch's state survives a restart
    ShowAudioSwitches();
}

void SettingPanel::SetSound(bool on) {
    if (BKMusic* music = BKMusic::Instance()) music->ChangeSoundValue(on ? 1.0f : 0.0f);
    engine().settings().Save();
    ShowAudioSwitches();
}

void SettingPanel::ShowAudioSwitches() {
    const BKMusic* music = BKMusic::Instance();
    // A missing BKMusic counts as on, as does any volume above 0, so 0.1 still shows the open
    // button. At most one button of each pair is visible.
    const bool musicOn = !music || music->MusicValue > 0.0f;
    const bool soundOn = !music || music->SoundValue > 0.0f;
    const bool shown = !audioSwitchesHidden_;
    menus::SetShown(musicOpenBtn, shown && musicOn);
    menus::SetShown(musicCloseBtn, shown && !musicOn);
    menus::SetShown(soundOpenBtn, shown && soundOn);
    menus::SetShown(soundCloseBtn, shown && !soundOn);
}
