#pragma once
// A small UI world for tests: an engine with the UI installed, a 1920 x 1080
// screen, one canvas (scale 1, so canvas units are pixels with the origin at
// the screen centre and +Y up) and an input module, plus helpers to build
// elements and feed touches frame by frame.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

namespace uitest {

namespace ui = engine::ui;
using engine::GameObject;

constexpr double kFrame = 1.0 / 60.0;

/// A test name from a description: "down on a, up on b" -> "down_on_a__up_on_b".
inline std::string TestName(std::string text) {
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}
/// Names the cases of a parameterised suite by their `what` field.
struct ByWhat {
    template <class Info>
    std::string operator()(const Info& info) const {
        return TestName(info.param.what);
    }
};

namespace {
/// Shows a case by its description in test listings.
template <class Case>
requires requires(const Case& c) {
    c.what;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}
}  // namespace

/// Screen pixel of a canvas point (canvas at scale 1 on 1920 x 1080).
inline glm::vec2 Screen(float x, float y) {
    return {960.0f + x, 540.0f - y};
}

class UiTest : public ::testing::Test {
protected:
    UiTest() : ui_(ui::Install(engine_)) {
        ui_.SetScreenSize({1920.0f, 1080.0f});
        canvas_ = MakeCanvas("Canvas", 0);
        GameObject* events = engine_.CreateGameObject("EventSystem", canvas_);
        module_ = events->AddComponent<ui::InputModule>();
    }

    GameObject* MakeCanvas(const std::string& name, int sortOrder, bool takesHits = true) {
        GameObject* object = engine_.CreateGameObject(name);
        object->AddComponent<ui::RectTransform>();
        object->AddComponent<ui::Canvas>()->sortOrder = sortOrder;
        if (takesHits) object->AddComponent<ui::GraphicRaycaster>();
        return object;
    }

    /// A centred element of `size` at canvas position `pos` (its centre).
    GameObject* MakeElement(const std::string& name, GameObject* parent, glm::vec2 pos,
                            glm::vec2 size) {
        GameObject* object = engine_.CreateGameObject(name, parent);
        auto* rect = object->AddComponent<ui::RectTransform>();
        rect->anchoredPosition = pos;
        rect->sizeDelta = size;
        return object;
    }

    ui::Image* MakeImage(const std::string& name, GameObject* parent, glm::vec2 pos,
                         glm::vec2 size) {
        return MakeElement(name, parent, pos, size)->AddComponent<ui::Image>();
    }

    ui::Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 pos,
                           glm::vec2 size, int* clicks = nullptr) {
        ui::Image* image = MakeImage(name, parent, pos, size);
        auto* button = image->gameObject().AddComponent<ui::Button>();
        if (clicks) button->onClick.Add([clicks] { ++*clicks; });
        return button;
    }

    /// Runs one frame with these touches (screen pixels) as the engine's input.
    void Frame(std::vector<ui::Touch> touches = {}) {
        ui_.input().touchSupported = !touches.empty();
        ui_.input().touches = std::move(touches);
        engine_.RunFrame(kFrame);
    }

    static ui::Touch Finger(int id, glm::vec2 screen, ui::TouchPhase phase) {
        ui::Touch t;
        t.fingerId = id;
        t.position = screen;
        t.rawPosition = screen;
        t.phase = phase;
        return t;
    }

    /// A finger that touches down at `screen`, then lifts there (two frames).
    void TapAt(glm::vec2 screen, int id = 1) {
        Frame({Finger(id, screen, ui::TouchPhase::Began)});
        Frame({Finger(id, screen, ui::TouchPhase::Ended)});
        Frame();
    }

    engine::Engine engine_;
    ui::UiSystem& ui_;
    GameObject* canvas_ = nullptr;
    ui::InputModule* module_ = nullptr;
};

}  // namespace uitest
