/*
 * Shows the privacy text inside the game and fits its canvas to the screen's orientation. The text
 * comes from the host: show only sends the request, and the view opens in the callback once the
 * answer is in. hide closes the view and leaves the text in place.
 */
#include "game/host/ZoPPDetails.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "game/host/ClientIdeSystem.h"
#include "game/host/OperationButtons.h"

const engine::MethodTable<ZoPPDetails>& ZoPPDetails::Methods() {
    static const engine::MethodTable<ZoPPDetails> table{{"show", &ZoPPDetails::show},
                                                        {"hide", &ZoPPDetails::hide}};
    return table;
}

bool ZoPPDetails::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void ZoPPDetails::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("contetText", contetText);
    visitor.Field("View", View);
    visitor.Field("scrollView", scrollView);
}

void ZoPPDetails::Start() {
    FitScreen();
    WireOperationButtons<ZoPPDetails>(*this, {{"hide", &ZoPPDetails::hide}});
}

// Picks a landscape or portrait reference once, at start. A 1920x1080 screen matches the height,
// giving a scale of 1080 / 576 = 1.875; 1080x1920 matches the width and gets the same scale. A
// square screen counts as portrait.
void ZoPPDetails::FitScreen() {
    auto* scaler = gameObject().GetComponentInChildren<engine::ui::CanvasScaler>(true);
    if (!scaler) return;
    engine::ui::UiSystem* ui = engine::ui::Find(engine());
    const glm::vec2 screen = ui ? ui->screenSize() : engine::ui::kDefaultScreenSize;
    if (screen.x > screen.y) {
        scaler->matchWidthOrHeight = 1.0f;
        scaler->referenceResolution = {1024.0f, 576.0f};
    } else {
        scaler->matchWidthOrHeight = 0.0f;
        scaler->referenceResolution = {576.0f, 1024.0f};
    }
}

void ZoPPDetails::show() {
    engine::Ref<ZoPPDetails> self(this);
    ClientIdeSystem::Control("YinSiZhengCeVal",
                             ClientIdeSystem::StringCallback([self](const std::string& text) {
                                 ZoPPDetails* details = self.get();
                                 // The answer may come after this view is gone; it is then
                                 // dropped.
                                 if (!details) return;
                                 // The answer "-1" keeps the text already in the view, which still
                                 // opens; an empty answer does replace it.
                                 if (text != "-1" && details->contetText)
                                     details->contetText->text = text;
                                 if (details->View) details->View->SetActive(true);
                                 // Each opening resets the scroll position, so an earlier reader's
                                 // place isn't kept.
                                 if (details->scrollView)
                                     details->scrollView->SetVerticalNormalizedPosition(1.0f);
                             }));
}

void ZoPPDetails::hide() {
    if (View) View->SetActive(false);
}
