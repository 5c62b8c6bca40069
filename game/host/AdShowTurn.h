#pragma once
// AdShowTurn: a widget hidden on the oppo channels (oppo, oppo_rpk, oppo_o_rpk), shown on every
// other. Before its first frame it asks for the channel record once; the answer updates every
// AdShowTurn in the scene (hidden ones included), not only the one that asked.
#include "engine/core/Component.h"

class ChannelObj;

class AdShowTurn final : public engine::Component {
    ENGINE_COMPONENT(AdShowTurn)

public:
    /// Shows or hides this component's own object.
    void ChengeShow(bool show);

protected:
    void Start() override;

private:
    static void OnChannel(const ChannelObj& record);
};
