#include "game/host/AdShowIcon.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/host/ClientIdeSystem.h"

void AdShowIcon::ChengeShow(bool show) {
    gameObject().SetActive(show);
}

void AdShowIcon::Start() {
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback(&AdShowIcon::OnChannel));
}

void AdShowIcon::OnChannel(const ChannelObj& record) {
    for (AdShowIcon* widget : engine::Engine::Current().FindObjectsOfType<AdShowIcon>(true))
        widget->ChengeShow(record.showAdIcon);
}
