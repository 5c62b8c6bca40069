#pragma once
// The UI test world (one 1920 x 1080 canvas at scale 1 with an input module on
// "EventSystem"), optionally inside a pretend web page (PretendPlatform.h).
#include <memory>
#include <string>

#include "PretendPlatform.h"
#include "UiFixture.h"
#include "game/webinput/JoystickType.h"

namespace webinputtest {

class WebInputTest : public uitest::UiTest {
protected:
    explicit WebInputTest(bool inWebPage = true) {
        engine::Log::SetStderrEnabled(false);
        engine_.Provide<engine::platform::Platform>(std::make_shared<PretendPlatform>(
            inWebPage ? engine::platform::Backend::Web : engine::platform::Backend::Desktop));
    }

    /// A stick on a 600 x 600 touch area named `name` centred at `centre`,
    /// with a 300 x 300 background (radius 150) in the middle of it.
    template <class Stick>
    Stick* MakeStick(const std::string& name, glm::vec2 centre,
                     JoystickType type = JoystickType::Fixed) {
        engine::GameObject* area = &MakeImage(name, canvas_, centre, {600, 600})->gameObject();
        area->SetActive(false);  // fields first, then its start step
        auto* stick = area->AddComponent<Stick>();
        engine::GameObject* back = &MakeImage("background", area, {0, 0}, {300, 300})->gameObject();
        back->GetComponent<engine::ui::Image>()->raycastTarget = false;
        engine::GameObject* knob = &MakeImage("handle", back, {0, 0}, {100, 100})->gameObject();
        knob->GetComponent<engine::ui::Image>()->raycastTarget = false;
        stick->background = back->GetComponent<engine::ui::RectTransform>();
        stick->handle = knob->GetComponent<engine::ui::RectTransform>();
        stick->joystickType = type;
        area->SetActive(true);
        return stick;
    }
};

}  // namespace webinputtest
