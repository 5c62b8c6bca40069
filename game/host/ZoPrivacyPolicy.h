#pragma once
// ZoPrivacyPolicy: the component of the scene "ZoPrivacyPolicy". Before its
// first frame it runs openGame, so loading that scene (the host's
// OpenPrivacyPolicy, or callSHowPP with anything but "jump") passes straight
// on to the start scene (build index 1).
//
// Buttons of the layout, when it has them: onEnter, onExit, showPP.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"

class ZoPrivacyPolicy final : public engine::Component {
    ENGINE_COMPONENT(ZoPrivacyPolicy)

public:
    engine::Ref<engine::GameObject> view;  // the layout's screen; not used by the operations

    /// Loads build index 1.
    void openGame();
    /// Loads the scene "ZoPrivacyPolicy".
    void showPPScene();
    /// The host's policy ("YinSiZhengCe").
    void showPP();
    /// Quits through the host ("ADShowQuit").
    void onExit();
    /// Saves the consent ("Agreed"), then openGame.
    void onEnter();

    /// What openGame and showPPScene do, for a run whose privacy scene is not loaded.
    static void OpenGame(engine::Engine& engine);
    static void ShowPPScene(engine::Engine& engine);

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    static const engine::MethodTable<ZoPrivacyPolicy>& Methods();
};
