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

template <class T>
void RegisterClass() {
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}

template <class Script>
engine::GameObject* Holder(engine::Engine& engine, const char* path, const char* tag) {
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
    RegisterClass<TipsPanel>();
    RegisterClass<MsgPanel>();
    RegisterClass<GetCoinsPanel>();
    RegisterClass<BrawnPanel>();
    RegisterClass<PackPanel>();
    RegisterClass<ProbabilityPanel>();
    RegisterClass<SignPanel>();
    RegisterClass<TurnPanel>();
    RegisterClass<DrawPanel>();
    RegisterClass<goLuckyDraw>();
    RegisterClass<GirdPanel>();
    RegisterClass<GirdItem>();
    RegisterClass<GirdImg>();
    RegisterClass<FDPanel>();
    RegisterClass<FDYPanel>();
    RegisterClass<RainAnime>();
    RegisterClass<ImageManage>();
}

void UseLuckyBagHolders(engine::Engine& engine, ZoOperateFunction& operate) {
    operate.RP = Holder<FDScene>(engine, "Prefabs/FD", "FD");
    operate.LBR = Holder<FDYScene>(engine, "Prefabs/FDY", "FDY");
}
