#pragma once
// AdShowTurn: a widget hidden on the oppo channels (oppo, oppo_rpk, oppo_o_rpk)
// and shown on every other. Its channel answer updates every active AdShowTurn
// (ChannelVisibilityWidget.h).
#include "game/host/ChannelVisibilityWidget.h"

class AdShowTurn final : public ChannelVisibilityWidget<AdShowTurn> {
    ENGINE_COMPONENT(AdShowTurn)

public:
    static bool ShownOn(const ChannelObj& record);
};
