#pragma once
// ChannelVisibilityWidget: the behaviour AdShowIcon, AdShowSideBar and AdShowTurn
// share. Before its first frame each widget asks for the channel record once;
// the answer goes to one callback per class, which shows or hides the object of
// every *active* widget of that class, not only the one that asked. A widget
// the layout hid (or an earlier answer hid, or one inside a hidden panel) is
// left as it is. The classes differ only in their predicate:
//
//   class AdShowIcon final : public ChannelVisibilityWidget<AdShowIcon> {
//       ENGINE_COMPONENT(AdShowIcon)
//   public:
//       static bool ShownOn(const ChannelObj& record) { return record.showAdIcon; }
//   };
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/host/ChannelObj.h"
#include "game/host/ClientIdeSystem.h"

template <class Widget>
class ChannelVisibilityWidget : public engine::Component {
public:
    /// Shows or hides this component's own object.
    void ChengeShow(bool show) { gameObject().SetActive(show); }

protected:
    void Start() override {
        ClientIdeSystem::Control(
            "onChannelInfo", ClientIdeSystem::ChannelCallback(&ChannelVisibilityWidget::OnChannel));
    }

private:
    /// The class's shared callback.
    static void OnChannel(const ChannelObj& record) {
        const bool show = Widget::ShownOn(record);
        for (Widget* widget : engine::Engine::Current().FindObjectsOfType<Widget>(false))
            widget->ChengeShow(show);
    }
};
