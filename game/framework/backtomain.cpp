/*
 * Switches an exit dialog on and off and loads the main menu scene, with each action reachable
 * directly or by name through ReceiveMessage.
 */
#include "game/framework/backtomain.h"

#include "engine/core/Engine.h"
#include "engine/core/MethodTable.h"

void backtomain::back() {
    if (exitGUI) exitGUI->SetActive(true);
}

void backtomain::no() {
    if (exitGUI) exitGUI->SetActive(false);
}

void backtomain::yes() {
    engine().LoadScene("MainMenu");
}

bool backtomain::ReceiveMessage(std::string_view method, const std::string& argument) {
    // Static, so the table is built once, on the first message, and shared by all instances.
    static const engine::MethodTable<backtomain> table{
        {"back", &backtomain::back}, {"no", &backtomain::no}, {"yes", &backtomain::yes}};
    return table.Call(*this, method, argument);
}

void backtomain::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("exitGUI", exitGUI);
    visitor.Field("pausemenu", pausemenu);
}
