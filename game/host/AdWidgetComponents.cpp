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

namespace {
template <class T>
void RegisterClass() {
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterAdWidgetComponents() {
    RegisterClass<AdShowIcon>();
    RegisterClass<AdShowSideBar>();
    RegisterClass<AdShowTurn>();
    RegisterClass<AdShowDesktop>();
    RegisterClass<AdShowView>();
    RegisterClass<AdaptScreen>();
    RegisterClass<AdShowNotBtnView>();
    RegisterClass<ZoAutomaticPollingAd>();
    RegisterClass<ZoADMask>();
}
