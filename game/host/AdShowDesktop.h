#pragma once
// AdShowDesktop: the desktop-shortcut widget. Before its first frame it asks
// the host whether the shortcut is installed ("onHasShortcutInstalled", a
// queued yes/no request) and stays visible only while the answer is false.
// Its click action is the layout's (usually AdShow::AdDesktop).
#include "engine/core/Component.h"

class AdShowDesktop final : public engine::Component {
    ENGINE_COMPONENT(AdShowDesktop)

public:
    /// Shows or hides this component's own object.
    void ChengeShow(bool show);

protected:
    void Start() override;
};
