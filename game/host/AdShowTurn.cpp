#include "game/host/AdShowTurn.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/host/Channel.h"
#include "game/host/ClientIdeSystem.h"

void AdShowTurn::ChengeShow(bool show) {
    gameObject().SetActive(show);
}

void AdShowTurn::Start() {
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback(&AdShowTurn::OnChannel));
}

void AdShowTurn::OnChannel(const ChannelObj& record) {
    for (AdShowTurn* widget : engine::Engine::Current().FindObjectsOfType<AdShowTurn>(true))
        widget->ChengeShow(!IsOppoGroup(record.initChannel));
}
