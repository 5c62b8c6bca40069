/*
 * Registers the shops' component classes with the ComponentFactory, one Register call per class.
 * The class headers are included here because the template calls name the concrete types.
 */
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
#include "game/ui/shops/WornHat.h"

// Has to run before a layout that names one of these classes is loaded. A new shop component that
// layouts should create by name needs its own line here as well as its include; the calls do not
// refer to each other.
void RegisterShopComponents() {
    engine::ui::ComponentFactory::Register<ShopPanel>();
    engine::ui::ComponentFactory::Register<SkinShopPanel>();
    engine::ui::ComponentFactory::Register<UnlockSkinShopPanel>();
    engine::ui::ComponentFactory::Register<SkinItem>();
    engine::ui::ComponentFactory::Register<UnlockSkinItem>();
    engine::ui::ComponentFactory::Register<SkinPreview>();
    engine::ui::ComponentFactory::Register<GaragePanel>();
    engine::ui::ComponentFactory::Register<BikeItem>();
    engine::ui::ComponentFactory::Register<GunShopPanel>();
    engine::ui::ComponentFactory::Register<GunsItem>();
    engine::ui::ComponentFactory::Register<WearEquip>();
    engine::ui::ComponentFactory::Register<WearItem>();
    engine::ui::ComponentFactory::Register<WornHat>();
}
