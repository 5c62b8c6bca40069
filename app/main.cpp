// brawncity: the game's entry point on the desktop and in headless runs.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Options.h"
#include "engine/core/Engine.h"

namespace {
std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}
}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "brawncity: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }

    engine::Engine engine;
    engine.SetSettingsStorage(
        std::make_unique<engine::FileSettingsStorage>(options.prefs.value_or(engine::FileSettingsStorage::DefaultPath())));
    if (options.seed) engine.random().Seed(*options.seed);
    engine.systemLocale = LocaleFromEnvironment();
    engine.systemLanguage = engine::LanguageFromLocale(engine.systemLocale);

    engine::Log::Info("Brawn City starting headless (the window back end is not built yet)");
    const long frames = options.frames.value_or(60);
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.RunFrame(1.0 / 60.0);
    engine::Log::Info("Brawn City ran " + std::to_string(frames) + " frames");
    return 0;
}
