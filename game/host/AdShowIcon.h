#pragma once
// AdShowIcon: an ad-icon widget, shown when the channel offers ad icons (showAdIcon).
// Before its first frame it asks for the channel record once; the answer
// updates every AdShowIcon in the scene (hidden ones included), not only the one that asked.
#include "engine/core/Component.h"

class ChannelObj;

class AdShowIcon final : public engine::Component {
    ENGINE_COMPONENT(AdShowIcon)

public:
    /// Shows or hides this component's own object.
    void ChengeShow(bool show);

protected:
    void Start() override;

private:
    static void OnChannel(const ChannelObj& record);
};
