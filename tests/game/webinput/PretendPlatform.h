#pragma once
// A platform service with no window and no events that only answers which back
// end it is: a run that believes it is inside a web page (or on the desktop),
// which is what the touch feed asks. Shared by the web-input tests and the
// touch fuzz target, so it needs nothing but the engine.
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

}  // namespace webinputtest
