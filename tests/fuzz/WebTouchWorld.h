#pragma once
// The web page's touch messages, in a run that believes it is inside a web
// page, so the touch feed is the input module's source. An input is a series
// of messages, one a line: the first byte's low two bits pick the message
// kind, bit 2 asks for a frame after it; the rest of the line is the text.
// Whatever arrives, a finger is listed once, the UI reads exactly the listed
// touches, and a frame leaves no ended or cancelled touch behind.
//
// One world serves every input of a fuzzing process (building one per input
// would cost most of the time). Each input ends by cancelling what is left,
// so the next one starts from an empty page; WebTouchResetTest checks that an
// input reads the same after any other as on a fresh world.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "../game/webinput/PretendPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/webinput/ZorWebGLTouchInputOverride.h"

namespace touchfuzz {

inline void Require(bool condition) {
    if (!condition) std::abort();
}

inline const char* const kMethods[] = {"OnWebGLTouchStart", "OnWebGLTouchMove", "OnWebGLTouchEnd",
                                       "OnWebGLTouchCancel"};

class TouchWorld {
public:
    TouchWorld() {
        engine::Log::SetStderrEnabled(false);
        engine_.Provide<engine::platform::Platform>(
            std::make_shared<webinputtest::PretendPlatform>(engine::platform::Backend::Web));
        engine::ui::Install(engine_).SetScreenSize({1920.0f, 1080.0f});
        engine::GameObject* canvas = engine_.CreateGameObject("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
        engine::GameObject* events = engine_.CreateGameObject("EventSystem", canvas);
        module_ = events->AddComponent<engine::ui::InputModule>();
        feed_ = events->AddComponent<ZorWebGLTouchInputOverride>();
        engine_.RunFrame(1.0 / 60.0);
        Require(module_->inputOverride().get() == feed_);
    }

    /// Runs one input. With `transcript`, every touch the feed lists after
    /// each message and each frame is written to it.
    void Run(std::string_view input, std::string* transcript = nullptr) {
        transcript_ = transcript;
        std::string_view rest = input;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (line.empty()) continue;
            const auto pick = static_cast<uint8_t>(line[0]);
            Require(feed_->ReceiveMessage(kMethods[pick & 3], std::string(line.substr(1))));
            CheckTouches();
            if (pick & 4) Frame();
        }
        // Every input ends its touches, so the next one starts from an empty page.
        Frame();
        std::set<int> left;
        for (const TouchData& touch : feed_->_touches) left.insert(touch.touch.fingerId);
        for (int finger : left)
            feed_->ReceiveMessage("OnWebGLTouchCancel", std::to_string(finger) + ",0,0,0");
        Frame();
        Require(feed_->_touches.empty());
        transcript_ = nullptr;
    }

private:
    void Frame() {
        engine_.RunFrame(1.0 / 60.0);
        for (const TouchData& data : feed_->_touches)
            Require(data.touch.phase != engine::ui::TouchPhase::Ended &&
                    data.touch.phase != engine::ui::TouchPhase::Cancelled);
        Write("frame");
    }
    void CheckTouches() {
        std::set<int> fingers;
        for (const TouchData& data : feed_->_touches)
            Require(fingers.insert(data.touch.fingerId).second);
        Require(engine_.Service<engine::ui::EventSystem>()->input().touchCount() ==
                static_cast<int>(feed_->_touches.size()));
        Write("message");
    }
    void Write(const char* after) {
        if (!transcript_) return;
        *transcript_ += after;
        const engine::ui::InputReader input = engine_.Service<engine::ui::EventSystem>()->input();
        for (int i = 0; i < input.touchCount(); ++i) {
            const engine::ui::Touch touch = input.GetTouch(i);
            char line[256];
            std::snprintf(
                line, sizeof line, " [%d %d %g,%g from %g,%g by %g,%g in %g taps %d]",
                touch.fingerId, static_cast<int>(touch.phase),
                static_cast<double>(touch.position.x), static_cast<double>(touch.position.y),
                static_cast<double>(touch.rawPosition.x), static_cast<double>(touch.rawPosition.y),
                static_cast<double>(touch.deltaPosition.x),
                static_cast<double>(touch.deltaPosition.y), static_cast<double>(touch.deltaTime),
                touch.tapCount);
            *transcript_ += line;
        }
        *transcript_ += '\n';
    }

    engine::Engine engine_;
    engine::ui::InputModule* module_ = nullptr;
    ZorWebGLTouchInputOverride* feed_ = nullptr;
    std::string* transcript_ = nullptr;
};

}  // namespace touchfuzz
