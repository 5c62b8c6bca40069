#pragma once
// ShopPanel: the hero skin shop of the main menu. Its skins' states are saved
// under "RunItemSkin" + id and the skin in use under "CurrentSkinNum", which
// picks the hero of every level.
#include "game/ui/shops/CoinSkinShop.h"

class ShopPanel final : public CoinSkinShop {
    ENGINE_COMPONENT(ShopPanel)

public:
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> getCoinsBtn;

    SkinStateKeys Keys() const override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;
};
