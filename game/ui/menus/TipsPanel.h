#pragma once
// TipsPanel: the reward notice. A picture (coins, brawns or a given icon), the
// amount or the reward's name, and a collect button that runs the caller's
// action once and closes the notice. Callers show it, then fill it:
//
//   UIManager::Instance().ShowPanel<TipsPanel>();
//   UIManager::Instance().GetPanel<TipsPanel>()->UpdateContext(1, 400, [] { ... });
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"

class TipsPanel final : public BasePanel {
    ENGINE_COMPONENT(TipsPanel)

public:
    engine::Ref<engine::ui::Image> image;     // the reward picture
    engine::Ref<engine::ui::Text> countText;  // the amount, or the reward's name
    engine::Ref<engine::ui::Button> getBtn;   // collect
    std::vector<std::string> sprites;         // pictures: 0 coins, 1 stamina (brawns)
    std::function<void()> GetAction;          // run once when collected

    /// Reward of `type` (2 brawns, anything else coins) and `count`; `cellBack` on collect.
    void UpdateContext(int type, int count, std::function<void()> cellBack);
    /// A named reward with its own picture, shown at the image's layout size.
    void UpdateContext(const std::string& name, const std::string& icon);
    void UpdateContext(const std::string& name, const std::string& icon,
                       std::function<void()> cellBack);

    /// Base show, then the common placement.
    void ShowPanel() override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Init() override;

private:
    void OnGet();
};
