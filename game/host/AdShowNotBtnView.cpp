/*
 * Sends a single icon-ad request and handles no answer here.
 */
#include "game/host/AdShowNotBtnView.h"

#include "game/host/ClientIdeSystem.h"

void AdShowNotBtnView::Start() {
    ClientIdeSystem::Control("showIconNavtive", "0_100");
}
