#pragma once
// UIManager: the registry of live panels. It creates each panel class on demand
// from the resource "UI/" + class name under one shared canvas ("UI/Canvas",
// made on first use and kept across scene loads), brings panels to the front,
// shows them, and destroys them once their hide animation has ended.
//
//   UIManager::Instance().ShowPanel<StartPanel>();
//   UIManager::Instance().HidePanel<StartPanel>();   // gone 0.5 s (real time) later
//   MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>();  // created hidden if absent
//
// A panel class has at most one live instance, registered under its class name
// (the component's TypeName()). A show while the panel's fade-out runs cancels
// the fade-out and its destruction; a second hide during a fade-out is ignored.
//
// One manager per engine run, created on first use (it lives with the run's
// engine, so every new engine starts with an empty registry and a new canvas).
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Engine;
}

class UIManager {
public:
    /// The manager of the current engine run.
    static UIManager& Instance();
    explicit UIManager(engine::Engine& engine);
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    engine::Ref<engine::GameObject> canvasTrans;  // the shared canvas, parent of every panel
    std::map<std::string, engine::Ref<BasePanel>, std::less<>>
        panelDic;  // live panels by class name

    /// Brings panel T to the screen (created if absent) and returns it; nullptr
    /// when the name is registered to another class or the layout is missing.
    template <class T>
    T* ShowPanel() {
        return dynamic_cast<T*>(ShowPanel(KeyOf<T>()));
    }
    /// Starts hiding panel T; it is destroyed when its fade-out ends. Nothing when absent.
    template <class T>
    void HidePanel() {
        HidePanel(KeyOf<T>());
    }
    /// The live panel T, created hidden when absent (its Init runs when first shown).
    template <class T>
    T* GetPanel() {
        return dynamic_cast<T*>(GetPanel(KeyOf<T>()));
    }

    // The same by class name, for panels named as data (the developer gallery,
    // the loading scenes that hide whichever of a list is present).
    BasePanel* ShowPanel(std::string_view className);
    void HidePanel(std::string_view className);
    BasePanel* GetPanel(std::string_view className);
    /// The registered panel, or nullptr (never creates one).
    BasePanel* FindPanel(std::string_view className);

    /// The class name a panel type is registered under.
    template <class T>
    static std::string KeyOf() {
        static_assert(std::is_base_of_v<BasePanel, T>, "panels derive from BasePanel");
        return std::string(T().TypeName());
    }

private:
    /// Instantiates "UI/" + key under the canvas and registers it; nullptr when the layout is
    /// missing.
    BasePanel* Create(const std::string& key);

    engine::Engine& engine_;
};
