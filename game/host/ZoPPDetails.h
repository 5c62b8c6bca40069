#pragma once
// ZoPPDetails: the privacy-text view, created from "Prefabs/DPrivacyPolicy"
// under the receiver (it lives as long as the receiver). Its canvas scaler
// fits 1024 x 576 by height on a landscape screen, 576 x 1024 by width on a
// portrait one. show asks the host for the text ("YinSiZhengCeVal"); an answer
// of exactly "-1" keeps the text it has. Its layout has the hide button; the
// privacy gate's "show" button opens it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class ZoPPDetails final : public engine::Component {
    ENGINE_COMPONENT(ZoPPDetails)

public:
    engine::Ref<engine::ui::Text> contetText;        // the privacy text
    engine::Ref<engine::GameObject> View;            // the panel
    engine::Ref<engine::ui::ScrollRect> scrollView;  // around the text

    /// Requests the text; when it arrives, fills it (unless "-1"), shows View, scrolls to the top.
    void show();
    /// Hides View.
    void hide();

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    static const engine::MethodTable<ZoPPDetails>& Methods();
    void FitScreen();
};
