// The native-ad message the host sends with callNaviteData and
// callIconNaviteData. The first byte picks the view (bit 0 clear: the native
// view, set: the icon view) and whether it is hidden again afterwards (bit 1);
// the rest is the message. The parser's verdict is checked
// on its own, then the message goes through the receiver to both views, built
// from the game's layouts. No download leaves the process: the run has no
// HTTP client, so a view's picture request fails at once.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/host/ADCanvasIconInfo.h"
#include "game/host/ADCanvasInfo.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/NativeAdViews.h"
#include "game/host/ZorlNaviteAdData.h"
#include "hosts/test/TestHost.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}

// One run for every input: the receiver, the native view (made on ADDetailsShow)
// and the icon view from its layout.
class NativeAdWorld {
public:
    NativeAdWorld() {
        engine::Log::SetStderrEnabled(false);
        engine_.resources().SetContentRoot(BRAWN_CONTENT_DIR);
        engine::tween::Install(engine_);
        engine::ui::Install(engine_);
        RegisterNativeAdViews(engine_);
        engine_.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        Require(engine_.Service<engine::platform::HttpClient>() == nullptr);
        Deliver("ADDetailsShow", "");
        if (engine::GameObject* icon = engine_.resources().LoadTemplate("UI/AdIconCanvas"))
            engine_.Instantiate(*icon);
        engine_.RunFrame(1.0 / 60.0);
        // Both views are up, or the messages would only reach the parser.
        Require(engine_.FindObjectOfType<ADCanvasInfo>(true) != nullptr);
        Require(engine_.FindObjectOfType<ADCanvasIconInfo>(true) != nullptr);
    }
    void Deliver(const std::string& method, const std::string& argument) {
        host_->Answer(method, argument);
        engine_.RunFrame(1.0 / 60.0);
    }

private:
    engine::Engine engine_;
    std::shared_ptr<TestHost> host_ = TestHost::Install(engine_);
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string message(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    const auto parsed = ZorlNaviteAdData::FromJson(message, error);
    Require(parsed.has_value() == error.empty());
    if (parsed) {
        ZorlNaviteAdData::ToJson(parsed->config);
        ZorlNaviteAdData::ToJson(parsed->icon);
    }
    static NativeAdWorld world;
    world.Deliver((data[0] & 1) ? "callIconNaviteData" : "callNaviteData", message);
    if (data[0] & 2) world.Deliver((data[0] & 1) ? "hideIconNavite" : "hideNavite", "");
    return 0;
}
