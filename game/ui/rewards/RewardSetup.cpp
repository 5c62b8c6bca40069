/*
 * Connects the reward screens to the engine in two independent steps. One hands the panel and
 * panel-part classes to the component factory, so that layouts can create them. The other builds
 * two holder templates in code, each a tagged root object with a single scene script, and stores
 * the loaded results in the operate-event receiver.
 */
#include "game/ui/rewards/RewardSetup.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/ComponentFactory.h"
#include "game/framework/FDScene.h"
#include "game/framework/FDYScene.h"
#include "game/host/ZoOperateFunction.h"
#include "game/ui/menus/MsgPanel.h"
#include "game/ui/menus/TipsPanel.h"
#include "game/ui/rewards/BrawnPanel.h"
#include "game/ui/rewards/DrawPanel.h"
#include "game/ui/rewards/FDPanel.h"
#include "game/ui/rewards/FDYPanel.h"
#include "game/ui/rewards/GetCoinsPanel.h"
#include "game/ui/rewards/GirdImg.h"
#include "game/ui/rewards/GirdItem.h"
#include "game/ui/rewards/GirdPanel.h"
#include "game/ui/rewards/ImageManage.h"
#include "game/ui/rewards/PackPanel.h"
#include "game/ui/rewards/ProbabilityPanel.h"
#include "game/ui/rewards/RainAnime.h"
#include "game/ui/rewards/SignPanel.h"
#include "game/ui/rewards/TurnPanel.h"
#include "game/ui/rewards/goLuckyDraw.h"

namespace {


// Registers a builder under `path` and then loads that same path, so the holder's content comes
// from the lambda here. `Script` is the one component put on the root.
template <class Script>
engine::GameObject* Holder(engine::Engine& engine, const char* path, const char* tag) {
    // The lambda keeps the `tag` pointer and not a copy of the text, so the text must outlive the
    // registration. The string literals passed below do.
    engine.resources().RegisterTemplate(path, [tag](engine::Engine& e) {
        engine::GameObject* root = e.CreateTemplate(tag);
        root->SetTag(tag);
        root->AddComponent<Script>();
        return root;
    });
    return engine.resources().LoadTemplate(path);
}

}  // namespace

void RegisterRewardComponents() {
    engine::ui::ComponentFactory::Register<TipsPanel>();
    engine::ui::ComponentFactory::Register<MsgPanel>();
    engine::ui::ComponentFactory::Register<GetCoinsPanel>();
    engine::ui::ComponentFactory::Register<BrawnPanel>();
    engine::ui::ComponentFactory::Register<PackPanel>();
    engine::ui::ComponentFactory::Register<ProbabilityPanel>();
    engine::ui::ComponentFactory::Register<SignPanel>();
    engine::ui::ComponentFactory::Register<TurnPanel>();
    engine::ui::ComponentFactory::Register<DrawPanel>();
    engine::ui::ComponentFactory::Register<goLuckyDraw>();
    engine::ui::ComponentFactory::Register<GirdPanel>();
    engine::ui::ComponentFactory::Register<GirdItem>();
    engine::ui::ComponentFactory::Register<GirdImg>();
    engine::ui::ComponentFactory::Register<FDPanel>();
    engine::ui::ComponentFactory::Register<FDYPanel>();
    engine::ui::ComponentFactory::Register<RainAnime>();
    engine::ui::ComponentFactory::Register<ImageManage>();
}

void UseLuckyBagHolders(engine::Engine& engine, ZoOperateFunction& operate) {
    // Script type, path and tag belong together: RP gets the FD set and LBR the FDY set.
    operate.RP = Holder<FDScene>(engine, "Prefabs/FD", "FD");
    operate.LBR = Holder<FDYScene>(engine, "Prefabs/FDY", "FDY");
}
