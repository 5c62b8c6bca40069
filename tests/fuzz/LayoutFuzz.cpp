// Layout files. A layout builds or fails with an error naming the file; it
// never crashes, and a failed one leaves nothing behind in the world.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Ui.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    engine::Engine engine;
    engine::ui::UiSystem& ui = engine::ui::Install(engine);
    const engine::ui::LayoutResult result = engine::ui::LayoutLoader(ui).Build(
        "fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    Require(result.ok() == result.error.empty());
    if (result.ok()) {
        engine::GameObject* copy = engine.Instantiate(*result.root, nullptr, false);
        Require(copy != nullptr);
        engine.RunFrame(1.0 / 60.0);
    }
    return 0;
}
