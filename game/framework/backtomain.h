#pragma once
// backtomain: the exit-confirmation buttons of a scene. back() opens the
// dialog, no() closes it, yes() loads the scene "MainMenu". Layout buttons
// call them by name.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class backtomain final : public engine::Component {
    ENGINE_COMPONENT(backtomain)

public:
    engine::Ref<engine::GameObject> exitGUI;    // the exit-confirmation dialog
    engine::Ref<engine::GameObject> pausemenu;  // not used

    void back();
    void no();
    void yes();

    /// "back", "no", "yes".
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    /// "exitGUI", "pausemenu".
    void VisitFields(engine::FieldVisitor& visitor) override;
};
