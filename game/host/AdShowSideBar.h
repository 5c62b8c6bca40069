#pragma once
// AdShowSideBar: a side-bar widget, shown when the channel offers the side card (showSideCard).
// Before its first frame it asks for the channel record once; the answer
// updates every AdShowSideBar in the scene (hidden ones included), not only the one that asked.
#include "engine/core/Component.h"

class ChannelObj;

class AdShowSideBar final : public engine::Component {
    ENGINE_COMPONENT(AdShowSideBar)

public:
    /// Shows or hides this component's own object.
    void ChengeShow(bool show);

protected:
    void Start() override;

private:
    static void OnChannel(const ChannelObj& record);
};
