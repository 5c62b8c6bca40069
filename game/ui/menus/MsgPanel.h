#pragma once
// MsgPanel: a one-line message with an OK button. The caller shows it and then
// sets the text of `message`.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"

class MsgPanel final : public BasePanel {
    ENGINE_COMPONENT(MsgPanel)

public:
    engine::Ref<engine::ui::Text> message;  // filled by the caller
    engine::Ref<engine::ui::Button> okBtm;  // closes the dialog

    /// Base show, then the in-game placement.
    void ShowPanel() override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
