/*
 * Asks for the channel record once and narrows a form by its safe area.
 */
#include "game/host/AdaptScreen.h"

#include "game/host/ClientIdeSystem.h"

void AdaptScreen::Start() {
    engine::Ref<AdaptScreen> self(this);
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback([self](const ChannelObj& record) {
                                 if (AdaptScreen* adapt = self.get()) adapt->OnChannel(record);
                             }));
}

void AdaptScreen::OnChannel(const ChannelObj& record) {
    // Recorded before the null test, so it is kept even without a form.
    width = record.safeSize;
    if (!formTransForm) return;
    const auto inset = static_cast<float>(record.safeSize);
    // Example: safeSize 80 moves each side in by 80; both vertical offsets become 0.
    formTransForm->SetOffsetMin({inset, 0.0f});
    formTransForm->SetOffsetMax({-inset, 0.0f});
}

void AdaptScreen::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("formTransForm", formTransForm);
}
