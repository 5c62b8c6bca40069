#pragma once
// AdShowSideBar: a side-bar widget, shown while the channel offers the side card
// (showSideCard). Its channel answer updates every active AdShowSideBar
// (ChannelVisibilityWidget.h).
#include "game/host/ChannelVisibilityWidget.h"

class AdShowSideBar final : public ChannelVisibilityWidget<AdShowSideBar> {
    ENGINE_COMPONENT(AdShowSideBar)

public:
    static bool ShownOn(const ChannelObj& record);
};
