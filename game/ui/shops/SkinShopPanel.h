#pragma once
// SkinShopPanel: a second coin shop (sidekick outfits) with keys of its own,
// "TavoItemSkin" + id and "CurrentTavoSkinNum". Its items call its own Buy and Use.
#include <string>

#include "game/ui/shops/CoinSkinShop.h"
#include "game/progress/SavedKeys.h"

class SkinShopPanel final : public CoinSkinShop {
    ENGINE_COMPONENT(SkinShopPanel)

public:
    engine::Ref<engine::ui::Button> CloseBtn;
    engine::Ref<engine::ui::Button> GetCoinsBtn;
    std::string SaveSkinName{SavedKey::TavoItemSkin};
    std::string SaveCurrentSkinName{SavedKey::CurrentTavoSkinNum};

    SkinStateKeys Keys() const override { return {SaveSkinName, SaveCurrentSkinName}; }
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override { InitShop(CloseBtn.get(), GetCoinsBtn.get()); }
};
