#include "game/ui/shops/ShopComponents.h"

#include <memory>
#include <string>

#include "engine/ui/ComponentFactory.h"
#include "game/ui/shops/BikeItem.h"
#include "game/ui/shops/GaragePanel.h"
#include "game/ui/shops/GunShopPanel.h"
#include "game/ui/shops/GunsItem.h"
#include "game/ui/shops/ShopPanel.h"
#include "game/ui/shops/SkinItem.h"
#include "game/ui/shops/SkinPreview.h"
#include "game/ui/shops/SkinShopPanel.h"
#include "game/ui/shops/UnlockSkinItem.h"
#include "game/ui/shops/UnlockSkinShopPanel.h"
#include "game/ui/shops/WearEquip.h"
#include "game/ui/shops/WearItem.h"

namespace {
template <class T>
void RegisterClass() {
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterShopComponents() {
    RegisterClass<ShopPanel>();
    RegisterClass<SkinShopPanel>();
    RegisterClass<UnlockSkinShopPanel>();
    RegisterClass<SkinItem>();
    RegisterClass<UnlockSkinItem>();
    RegisterClass<SkinPreview>();
    RegisterClass<GaragePanel>();
    RegisterClass<BikeItem>();
    RegisterClass<GunShopPanel>();
    RegisterClass<GunsItem>();
    RegisterClass<WearEquip>();
    RegisterClass<WearItem>();
}
