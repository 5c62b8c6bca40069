#pragma once
// The UI test world (one 1920 x 1080 canvas at scale 1 with an input module on
// "EventSystem"), optionally inside a pretend web page: a platform service whose
// back end is the web one, which is what the touch feed asks.
#include <memory>

#include "UiFixture.h"
#include "engine/platform/Platform.h"

namespace webinputtest {

class PretendPlatform final : public engine::platform::Platform {
public:
    explicit PretendPlatform(engine::platform::Backend backend) : backend_(backend) {}
    engine::platform::Backend backend() const override { return backend_; }
    engine::platform::ScreenInfo screen() const override { return {}; }
    double BeginFrame() override { return 1.0 / 60.0; }
    void EndFrame() override {}

protected:
    void PumpEvents() override {}
    bool WindowClosed() const override { return false; }

private:
    engine::platform::Backend backend_;
};

class WebInputTest : public uitest::UiTest {
protected:
    explicit WebInputTest(bool inWebPage = true) {
        engine::Log::SetStderrEnabled(false);
        engine_.Provide<engine::platform::Platform>(std::make_shared<PretendPlatform>(
            inWebPage ? engine::platform::Backend::Web : engine::platform::Backend::Desktop));
    }
};

}  // namespace webinputtest
