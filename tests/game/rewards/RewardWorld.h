#pragma once
// One game run for the reward screens: the game's layouts, the test host, the
// receiver, a wall clock the test sets, and a stand-in main menu and skin shop
// that count the display redraws asked of them ("ChangeCoins", "ChangeBrawn").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWorld.h"
#include "engine/core/MethodTable.h"
#include "engine/ui/UiTools.h"
#include "game/framework/UIManager.h"
#include "game/progress/BrawnManager.h"
#include "game/progress/WallClock.h"
#include "game/ui/menus/TipsPanel.h"
#include "game/ui/rewards/RewardSetup.h"

/// Records the redraw operations called on it by name, in order.
class CountersProbe final : public BasePanel {
    ENGINE_COMPONENT(CountersProbe)

public:
    std::vector<std::string> calls;
    bool ReceiveMessage(std::string_view method, const std::string&) override {
        if (method != "ChangeCoins" && method != "ChangeBrawn") return false;
        calls.emplace_back(method);
        return true;
    }

protected:
    void Init() override {}
};

class RewardWorld : public GameWorld {
protected:
    RewardWorld() {
        engine.resources().RegisterTemplate("Prefabs/ZoOperate", [this](engine::Engine& e) {
            engine::GameObject* root = e.CreateTemplate("ZoOperate");
            auto* operate = root->AddComponent<ZoOperateFunction>();
            operate->customizeImgArr = defaultPictures;
            UseLuckyBagHolders(e, *operate);
            return root;
        });
        WallClock::Install(engine, clock);
        CreateReceiver();
        menu = AddProbe("MainPanel");
        shop = AddProbe("ShopPanel");
    }

    /// A stand-in registered under the panel class name `name`.
    CountersProbe* AddProbe(const std::string& name) {
        engine::GameObject* object = engine.CreateGameObject(name);
        object->SetActive(false);
        auto* probe = object->AddComponent<CountersProbe>();
        UIManager::Instance().panelDic[name] = probe;
        return probe;
    }

    /// Shows panel T and lets its fade-in end (its Init runs on the first frame).
    template <class T>
    T* Show() {
        T* panel = UIManager::Instance().ShowPanel<T>();
        Advance(0.5);
        return panel;
    }
    /// Taps the element at `path` through the event path; fails the test if it is not reached.
    void Tap(const std::string& path) {
        const auto result = engine::ui::tools::TapByPath(engine, path);
        ASSERT_TRUE(result.found) << path;
        ASSERT_TRUE(result.reached) << path << " covered by " << result.hit;
        Frames(1);
    }
    /// The host finishes (true) or abandons (false) the requested video.
    void AnswerVideo(bool watched) {
        host->Answer(watched ? "callMsg" : "callFail", watched ? "ok" : "closed");
        Frames(1);
    }
    /// Collects the open reward notice.
    void Collect() { Tap("TipsPanel/getBtn"); }
    bool Shown(const std::string& panel) {
        BasePanel* live = UIManager::Instance().FindPanel(panel);
        return live && live->gameObject().activeSelf() && !live->IsFadingOut();
    }
    TipsPanel* Tips() {
        return dynamic_cast<TipsPanel*>(UIManager::Instance().FindPanel("TipsPanel"));
    }
    std::string TipsText() {
        TipsPanel* tips = Tips();
        return tips && tips->countText ? tips->countText->text : "<no notice>";
    }
    int Coins() { return BrawnManager::Instance().Coins(); }
    int Brawns() { return BrawnManager::Instance().Brawns(); }
    int Saved(const std::string& key) { return engine.settings().GetInt(key, 0); }
    int Requests(std::string_view tag) {
        int count = 0;
        for (const auto& command : host->commands())
            if ((command.command == "TestADShowVideo" || command.command == "ADShowVideo") &&
                command.param == tag)
                ++count;
        return count;
    }
    bool Alerted(std::string_view text) { return host->Sent("ADShowAlert", text); }

    std::shared_ptr<ManualWallClock> clock =
        std::make_shared<ManualWallClock>(LocalDateTime{2024, 5, 1, 12, 0, 0});
    CountersProbe* menu = nullptr;
    CountersProbe* shop = nullptr;
};
