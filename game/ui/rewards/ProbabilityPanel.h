#pragma once
// ProbabilityPanel: the prize wheel's odds, a static page with a close button.
#include "engine/ui/Button.h"
#include "game/framework/BasePanel.h"

class ProbabilityPanel final : public BasePanel {
    ENGINE_COMPONENT(ProbabilityPanel)

public:
    engine::Ref<engine::ui::Button> closeBtn;

    void ShowPanel() override;
    void HidePanel(std::function<void()> callback) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
