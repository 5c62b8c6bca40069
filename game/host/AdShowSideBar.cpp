#include "game/host/AdShowSideBar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/host/ClientIdeSystem.h"

void AdShowSideBar::ChengeShow(bool show) {
    gameObject().SetActive(show);
}

void AdShowSideBar::Start() {
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback(&AdShowSideBar::OnChannel));
}

void AdShowSideBar::OnChannel(const ChannelObj& record) {
    for (AdShowSideBar* widget : engine::Engine::Current().FindObjectsOfType<AdShowSideBar>(true))
        widget->ChengeShow(record.showSideCard);
}
