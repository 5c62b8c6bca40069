/*
 * Carries out the operations of the privacy screen: scene changes go through the engine, while
 * showing the policy and quitting are handed to the host as command strings. Messages arrive by
 * method name and are looked up in one table. openGame and showPPScene forward to static twins
 * that need only an engine, so code without a live component can use them.
 */
#include "game/host/ZoPrivacyPolicy.h"

#include "engine/core/Engine.h"
#include "game/host/ClientIdeSystem.h"
#include "game/host/OperationButtons.h"
#include "game/progress/SavedKeys.h"

const engine::MethodTable<ZoPrivacyPolicy>& ZoPrivacyPolicy::Methods() {
    static const engine::MethodTable<ZoPrivacyPolicy> table{
        {"openGame", &ZoPrivacyPolicy::openGame},
        {"showPPScene", &ZoPrivacyPolicy::showPPScene},
        {"showPP", &ZoPrivacyPolicy::showPP},
        {"onExit", &ZoPrivacyPolicy::onExit},
        {"onEnter", &ZoPrivacyPolicy::onEnter}};
    return table;
}

bool ZoPrivacyPolicy::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void ZoPrivacyPolicy::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("view", view);
}

void ZoPrivacyPolicy::Start() {
    openGame();
}

void ZoPrivacyPolicy::OpenGame(engine::Engine& engine) {
    engine.LoadScene(1);
}

void ZoPrivacyPolicy::ShowPPScene(engine::Engine& engine) {
    engine.LoadScene("ZoPrivacyPolicy");
}

void ZoPrivacyPolicy::openGame() {
    OpenGame(engine());
}

void ZoPrivacyPolicy::showPPScene() {
    ShowPPScene(engine());
}

void ZoPrivacyPolicy::showPP() {
    ClientIdeSystem::Control("YinSiZhengCe");
}

void ZoPrivacyPolicy::onExit() {
    ClientIdeSystem::Control("ADShowQuit");
}

void ZoPrivacyPolicy::onEnter() {
    // Saved before openGame, so the consent is already stored when the change of scene is asked
    // for.
    engine().settings().SetString(SavedKey::AgreePrivacyPolicy, "Agreed");
    engine().settings().Save();
    openGame();
}
