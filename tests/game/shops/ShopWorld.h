#pragma once
// The game's run with the shops' layouts, the receiver and the audio manager,
// plus stand-ins for the panels of other screens the shops open by class name
// (the coin panel, the message dialog). The main menu gets a coin display.
#include <string>

#include "GameWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/BKMusic.h"
#include "game/ui/menus/MainPanel.h"
#include "game/framework/UIManager.h"
#include "game/progress/BrawnManager.h"

namespace standin {

class GetCoinsPanel final : public BasePanel {
    ENGINE_COMPONENT(GetCoinsPanel)

protected:
    void Init() override {}
};

/// The message dialog: its text element is named `message`.
class MsgPanel final : public BasePanel {
    ENGINE_COMPONENT(MsgPanel)

protected:
    void Init() override {}
};

}  // namespace standin

class ShopWorld : public GameWorld {
protected:
    ShopWorld() {
        CreateReceiver();
        engine.CreateGameObject("BKMusic")->AddComponent<BKMusic>();
        RegisterStandIn<standin::GetCoinsPanel>(false);
        RegisterStandIn<standin::MsgPanel>(true);
        Frames(1);
    }

    UIManager& ui() { return UIManager::Instance(); }
    BrawnManager& store() { return BrawnManager::Instance(); }
    int Saved(const std::string& key, int absent = -99) {
        return engine.settings().GetInt(key, absent);
    }
    bool Shown(std::string_view panel) {
        BasePanel* live = ui().FindPanel(panel);
        return live && live->gameObject().activeSelf();
    }
    /// Shows the panel and runs its Init (the next frame).
    template <class T>
    T* Open() {
        T* panel = ui().ShowPanel<T>();
        Frames(2);
        return panel;
    }
    /// The main menu, hidden, with a coin display of its own.
    engine::ui::Text* MenuCoins() {
        MainPanel* menu = ui().GetPanel<MainPanel>();
        if (!menu->coins) {
            engine::GameObject* text = engine.CreateGameObject("coins", &menu->gameObject());
            menu->coins = text->AddComponent<engine::ui::Text>();
        }
        return menu->coins.get();
    }
    /// A sound started by BKMusic.PlaySound that is still alive.
    /// How many one-shot sounds of `sound` are alive (names hold '/', so no path lookup).
    int Playing(const std::string& sound) {
        int count = 0;
        for (engine::GameObject* object : engine.FindGameObjectsWithTag("TempSounds"))
            if (object->name == "SoundTemp_" + sound) ++count;
        return count;
    }
    static void Click(const engine::Ref<engine::ui::Button>& button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }

private:
    template <class T>
    void RegisterStandIn(bool withMessage) {
        const std::string name(T().TypeName());
        engine.resources().RegisterTemplate("UI/" + name, [name, withMessage](engine::Engine& e) {
            engine::GameObject* root = e.CreateTemplate(name);
            root->AddComponent<engine::ui::RectTransform>();
            root->AddComponent<T>();
            engine::GameObject* body = e.CreateTemplate("body", root);
            body->AddComponent<engine::ui::RectTransform>();
            if (withMessage) {
                engine::GameObject* message = e.CreateTemplate("message", body);
                message->AddComponent<engine::ui::RectTransform>();
                message->AddComponent<engine::ui::Text>();
            }
            return root;
        });
    }
};
