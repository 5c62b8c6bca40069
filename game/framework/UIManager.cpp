/*
 * Creates, shows, hides and destroys panels, keeping the live ones in a map by class name. Show
 * and Get first look a panel up through FindPanel and build it with Create when it is absent.
 * Hiding is in two stages: the panel runs its own hide, and the callback it was given then
 * destroys the object and removes the map entry. The manager is a service of the current engine,
 * so its state is shared by all callers in that run.
 */
#include "game/framework/UIManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/webinput/WebInputComponents.h"

UIManager& UIManager::Instance() {
    engine::Engine& engine = engine::Engine::Current();
    if (auto* manager = engine.Service<UIManager>()) return *manager;
    auto manager = std::make_shared<UIManager>(engine);
    // The manager is provided only after its constructor has returned, so nothing the constructor
    // calls may use Instance(): it would find no service and build another manager.
    engine.Provide(manager);
    return *manager;
}

UIManager::UIManager(engine::Engine& engine) : engine_(engine) {
    engine::GameObject* canvas = engine_.resources().LoadTemplate("UI/Canvas");
    if (!canvas) {
        engine::Log::Error("UIManager: no layout \"UI/Canvas\"; panels are made without a canvas");
        // canvasTrans stays empty here, and Create then instantiates panels with a null parent.
        return;
    }
    canvasTrans = engine_.Instantiate(*canvas, nullptr, false);
    canvasTrans->name = "Canvas";
    AddWebTouchFeed(*canvasTrans);  // the page's fingers, in the web edition
    // Panels are children of the canvas, so keeping it across scene loads keeps them too; that is
    // how the loading screen can fade out over the next scene.
    engine_.DontDestroyOnLoad(canvasTrans.get());
}

BasePanel* UIManager::FindPanel(std::string_view className) {
    auto found = panelDic.find(className);
    if (found == panelDic.end()) return nullptr;
    if (!found->second) {  // destroyed by someone else: forget it
        panelDic.erase(found);
        return nullptr;
    }
    return found->second.get();
}

BasePanel* UIManager::Create(const std::string& key) {
    engine::GameObject* layout = engine_.resources().LoadTemplate("UI/" + key);
    if (!layout) return nullptr;
    engine::GameObject* object = engine_.Instantiate(*layout, canvasTrans.get(), false);
    object->name = key;
    BasePanel* panel = nullptr;
    // The type name must match the key exactly, so a component of another panel class on the same
    // object is not registered under this name.
    for (BasePanel* candidate : object->GetComponents<BasePanel>())
        if (candidate->TypeName() == key) panel = candidate;
    if (!panel) {
        engine::Log::Error("UIManager: layout \"UI/" + key + "\" has no " + key +
                           " component at its root");
        // The new object is destroyed before returning, so a layout without its panel leaves
        // neither a stray object nor a map entry.
        engine_.Destroy(object);
        return nullptr;
    }
    panelDic[key] = panel;
    return panel;
}

BasePanel* UIManager::ShowPanel(std::string_view className) {
    const std::string key(className);
    BasePanel* panel = FindPanel(key);
    if (panel) {
        engine::Log::Info("显示");
        // The panel may be in the middle of hiding. Cancelling the fade-out first keeps the
        // pending callback from destroying the panel that is about to be shown.
        panel->CancelFadeOut();
        panel->transform().SetAsLastSibling();
    } else {
        panel = Create(key);
        if (!panel) return nullptr;
    }
    panel->ShowPanel();
    return panel;
}

void UIManager::HidePanel(std::string_view className) {
    const std::string key(className);
    BasePanel* panel = FindPanel(key);
    // A second hide during the fade-out stops here, so the first one keeps its timer and callback.
    if (!panel || panel->IsFadingOut()) return;
    // The callback runs later, when the panel may already be destroyed, so it holds a Ref and
    // checks it before touching the object.
    engine::Ref<BasePanel> hidden(panel);
    panel->HidePanel([this, key, hidden] {
        engine::Log::Info("删除面板");
        if (BasePanel* closing = hidden.get()) engine_.Destroy(&closing->gameObject());
        auto entry = panelDic.find(key);
        // The entry is erased only if it still refers to the panel being closed; a new panel
        // registered under the same name in the meantime keeps its place.
        if (entry != panelDic.end() && entry->second == hidden) panelDic.erase(entry);
    });
}

BasePanel* UIManager::GetPanel(std::string_view className) {
    const std::string key(className);
    // A panel that already exists is returned as it is, whether visible, hidden or fading out;
    // only a newly created one is moved to the front and deactivated.
    if (BasePanel* panel = FindPanel(key)) return panel;
    BasePanel* panel = Create(key);
    if (!panel) return nullptr;
    panel->transform().SetAsLastSibling();
    panel->gameObject().SetActive(false);
    return panel;
}
