#pragma once
// AdShowIcon: an ad-icon widget, shown while the channel offers ad icons (showAdIcon).
// Its channel answer updates every active AdShowIcon (ChannelVisibilityWidget.h).
#include "game/host/ChannelVisibilityWidget.h"

class AdShowIcon final : public ChannelVisibilityWidget<AdShowIcon> {
    ENGINE_COMPONENT(AdShowIcon)

public:
    static bool ShownOn(const ChannelObj& record);
};
