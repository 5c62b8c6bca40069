#pragma once
// AdShowNotBtnView: asks the host for the icon ad ("showIconNavtive" "0_100")
// before its first frame. The ad itself arrives later through the receiver.
#include "engine/core/Component.h"

class AdShowNotBtnView final : public engine::Component {
    ENGINE_COMPONENT(AdShowNotBtnView)

protected:
    void Start() override;
};
