/*
 * Fits the settings strip to the channel. Start connects the two buttons and asks for the channel
 * record; when it arrives, OnChannel shows or hides each element and writes the mail line.
 */
#include "game/host/AdShowView.h"

#include "engine/core/GameObject.h"
#include "game/host/AdShow.h"
#include "game/host/ClientIdeSystem.h"

namespace {
// Accepts any component reference and skips elements the layout left unset.
template <class T>
void ShowObjectOf(const engine::Ref<T>& element, bool show) {
    if (element) element->gameObject().SetActive(show);
}
}  // namespace

void AdShowView::Start() {
    // The callbacks hold this Ref instead of a bare pointer and test it, so a click or answer
    // after the view is destroyed does nothing.
    engine::Ref<AdShowView> self(this);
    if (policyButton)
        policyButton->onClick.Add([self] {
            if (self) self->OnClickPolicyButton();
        });
    if (moreButton)
        moreButton->onClick.Add([self] {
            if (self) self->OnClickMoreButton();
        });
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback([self](const ChannelObj& record) {
                                 if (AdShowView* view = self.get()) view->OnChannel(record);
                             }));
}

void AdShowView::OnChannel(const ChannelObj& record) {
    ShowObjectOf(policyButton, record.ysclBtn);
    ShowObjectOf(moreButton, record.moreGames);
    ShowObjectOf(resButton, record.showLogout);
    ShowObjectOf(emailText, record.showMail);
    // The text is written even when the line is hidden.
    if (emailText) emailText->text = AdShow::AdFanYi("客服邮箱:", "Email:") + record.mail;
}

void AdShowView::OnClickPolicyButton() {
    AdShow::AdYscl();
}
void AdShowView::OnClickMoreButton() {
    AdShow::AdMore();
}

void AdShowView::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("policyButton", policyButton);
    visitor.Field("moreButton", moreButton);
    visitor.Field("resButton", resButton);
    visitor.Field("emailText", emailText);
}
