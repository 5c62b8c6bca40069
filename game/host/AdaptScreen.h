#pragma once
// AdaptScreen: insets a form by the channel's safe area (safeSize, layout
// pixels) on both sides — left and right on the landscape screen.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class ChannelObj;

class AdaptScreen : public engine::Component {
    ENGINE_COMPONENT(AdaptScreen)

public:
    engine::Ref<engine::ui::RectTransform> formTransForm;  // the area that receives the inset

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

    int hight = 0;  // last inset applied in portrait (the game is landscape: stays 0)
    int width = 0;  // last inset applied in landscape

private:
    void OnChannel(const ChannelObj& record);
};
