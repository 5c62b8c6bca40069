#pragma once
// Panels for the tests, registered as code-built templates "UI/<class name>":
// ProbePanel counts its Init calls and, like the game's dialogs, reaches the
// home placement when hidden; the lucky-bag panels are the game's own, on
// this simple layout.
// Their layout: root (panel) > body (first child) > form > buttons btn0, btn1.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/BasePanel.h"
#include "game/host/AdShow.h"
#include "game/ui/rewards/FDPanel.h"
#include "game/ui/rewards/FDYPanel.h"

class ProbePanel final : public BasePanel {
    ENGINE_COMPONENT(ProbePanel)

public:
    std::shared_ptr<int> initCalls =
        std::make_shared<int>(0);  // shared by every copy of the template
    int safeWidth() const { return width; }

    void HidePanel(std::function<void()> callback) override {
        BasePanel::HidePanel(std::move(callback));
        AdShow::AdHome();
    }

protected:
    void Init() override { ++*initCalls; }
};

/// Registers "UI/" + the class name of T as a template of the shape above.
template <class T>
void RegisterProbeLayout(engine::Engine& engine, bool openButtonAnime = false) {
    const std::string name(T().TypeName());
    engine.resources().RegisterTemplate("UI/" + name, [name, openButtonAnime](engine::Engine& e) {
        auto element = [&e](const std::string& elementName, engine::GameObject* parent) {
            engine::GameObject* object = e.CreateTemplate(elementName, parent);
            object->AddComponent<engine::ui::RectTransform>()->anchorMax = glm::vec2(1.0f);
            return object;
        };
        engine::GameObject* root = element(name, nullptr);
        T* panel = root->AddComponent<T>();
        engine::GameObject* body = element("body", root);
        engine::GameObject* form = element("form", body);
        panel->formTransForm = form->GetComponent<engine::ui::RectTransform>();
        panel->OpenButtnAnime = openButtonAnime;
        for (const char* button : {"btn0", "btn1"})
            panel->buttons.emplace_back(element(button, form));
        return root;
    });
}
