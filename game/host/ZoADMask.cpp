/*
 * Hides the mask on start and on each host call.
 */
#include "game/host/ZoADMask.h"

void ZoADMask::Start() {
    if (View) View->SetActive(false);
}

void ZoADMask::Show(const std::string&) {
    if (View) View->SetActive(false);
}
