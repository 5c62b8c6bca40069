/*
 * Asks the host once whether the shortcut exists and hides the widget's object if it does.
 */
#include "game/host/AdShowDesktop.h"

#include "engine/core/GameObject.h"
#include "game/host/ClientIdeSystem.h"

void AdShowDesktop::ChengeShow(bool show) {
    gameObject().SetActive(show);
}

void AdShowDesktop::Start() {
    // The callback holds a Ref, so an answer for a destroyed widget is dropped.
    engine::Ref<AdShowDesktop> self(this);
    ClientIdeSystem::Control("onHasShortcutInstalled",
                             ClientIdeSystem::BoolCallback([self](bool installed) {
                                 if (AdShowDesktop* widget = self.get())
                                     widget->ChengeShow(!installed);
                             }));
}
