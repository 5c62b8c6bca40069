/*
 * Registers the ad widget classes with the layout component factory in one call.
 */
#include "game/host/AdWidgetComponents.h"

#include <memory>
#include <string>

#include "engine/ui/ComponentFactory.h"
#include "game/host/AdShowDesktop.h"
#include "game/host/AdShowIcon.h"
#include "game/host/AdShowNotBtnView.h"
#include "game/host/AdShowSideBar.h"
#include "game/host/AdShowTurn.h"
#include "game/host/AdShowView.h"
#include "game/host/AdaptScreen.h"
#include "game/host/ZoADMask.h"
#include "game/host/ZoAutomaticPollingAd.h"

// Layouts refer to widgets by class name, so registration has to precede loading. A new widget
// needs both its include above and a line here; without them a layout naming it depends on
// registration elsewhere.
void RegisterAdWidgetComponents() {
    engine::ui::ComponentFactory::Register<AdShowIcon>();
    engine::ui::ComponentFactory::Register<AdShowSideBar>();
    engine::ui::ComponentFactory::Register<AdShowTurn>();
    engine::ui::ComponentFactory::Register<AdShowDesktop>();
    engine::ui::ComponentFactory::Register<AdShowView>();
    engine::ui::ComponentFactory::Register<AdaptScreen>();
    engine::ui::ComponentFactory::Register<AdShowNotBtnView>();
    engine::ui::ComponentFactory::Register<ZoAutomaticPollingAd>();
    engine::ui::ComponentFactory::Register<ZoADMask>();
}
