// The settings document as the game finds it on disk. Whatever the bytes, a
// load must not crash, and what the game then writes must read back whole.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const engine::SettingsReadResult first = engine::ReadSettingsDocument(text);
    if (first.readable) {
        const engine::SettingsReadResult again =
            engine::ReadSettingsDocument(engine::WriteSettingsDocument(first.values));
        Require(again.readable && again.dropped.empty());
        Require(again.values.ints == first.values.ints);
        Require(again.values.floats == first.values.floats);
        Require(again.values.strings.size() == first.values.strings.size());
    }

    auto storage = std::make_unique<engine::MemorySettingsStorage>();
    storage->document = text;
    engine::MemorySettingsStorage& store = *storage;
    engine::Settings settings(std::move(storage));
    settings.SetFloat("MusicValue", 0.5f);
    Require(settings.Save());
    settings.Reload();
    Require(settings.GetFloat("MusicValue") == 0.5f);
    Require(store.document && engine::ReadSettingsDocument(*store.document).dropped.empty());
    return 0;
}
