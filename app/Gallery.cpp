/*
 * Drives the game through the gallery's panels in two languages, saving a picture of each and a
 * JSON report at the end. RunGallery prepares the folder, the settings, the host and the scene,
 * then hands control to the main loop. From there GalleryApp::Frame is a small state machine that
 * advances at most one step per frame. A panel that cannot be shown is listed in the report and
 * does not fail the run; a picture that cannot be saved does.
 */
#include "Gallery.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "DeveloperKeys.h"
#include "desktop/DesktopHostConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/EngineBinding.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTools.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameSetup.h"
#include "game/framework/LanguageManager.h"
#include "game/framework/LoadPanel.h"
#include "game/framework/UIManager.h"
#include "game/host/Host.h"
#include "game/ui/shops/MenuShowroom.h"

namespace app {

namespace {

namespace ui = engine::ui;

/// Answers the channel record and the picture requests (with the default pictures); nothing else.
class QuietHost final : public Host {
public:
    QuietHost(engine::Engine& engine, std::string channel)
        : engine_(engine), channel_(std::move(channel)) {}
    // Commands other than these two are dropped without a reply. The picture request is answered
    // with its own parameter plus a fixed ending.
    void Send(const std::string& command, const std::string& param) override {
        if (command == "onChannelInfo")
            engine_.SendMessage("ClientIdeMessage", "callChannel", channel_);
        else if (command == "CustomizeImg")
            engine_.SendMessage("ClientIdeMessage", "callImgArr", param + "_Zorl_");
    }

private:
    engine::Engine& engine_;
    std::string channel_;
};

// One picture to take. The suffix serves both in the file name and as the key in the report.
struct Shot {
    std::string panel;
    Language language;
    const char* suffix;
};

/// Steps through the shots: show, let the fade-in end, picture, hide, wait until it is gone.
class GalleryApp final : public engine::platform::App {
public:
    GalleryApp(engine::Engine& engine, engine::platform::Platform& window,
               engine::Renderer& renderer, std::filesystem::path folder)
        : frame_(engine, window),
          engine_(engine),
          window_(window),
          renderer_(renderer),
          folder_(std::move(folder)) {
        // The two languages of a panel must stay next to each other: the branch for a missing
        // panel skips both by adding 2 to the index.
        for (const std::string& panel : GalleryPanelClasses()) {
            shots_.push_back({panel, Language::English, "en"});
            shots_.push_back({panel, Language::Chinese, "zh"});
        }
        // Both keys are created up front, so the report has them even when they stay empty.
        report_["panels"] = nlohmann::json::object();
        report_["missing"] = nlohmann::json::array();
    }

    void Frame(double realDeltaSeconds) override {
        // The engine's frame runs before the step logic, so a picture taken below shows the frame
        // just run, and a panel shown below first gets a frame on the next call.
        frame_.Frame(realDeltaSeconds);
        waited_ += realDeltaSeconds;
        ++frames_;
        if (frames_ == 2) engine_.LoadScene("Gallery");  // past the privacy gate
        // Frames 3 to 5 only let the new scene run; the first shot starts in frame 6.
        if (frames_ < 6) return;
        // Reached again on each frame until the loop ends, which is why Finish guards itself with
        // done_.
        if (next_ >= shots_.size()) return Finish();
        const Shot& shot = shots_[next_];
        UIManager& panels = UIManager::Instance();
        switch (step_) {
            case Step::Show: {
                // The whole run speaks the shot's language: layouts, localised texts and the
                // texts the panels pick in code (names, prices, instructions).
                LanguageManager::PreviewIn(engine_, shot.language);
                BasePanel* panel = panels.ShowPanel(shot.panel);
                if (!panel) {
                    report_["missing"].push_back(shot.panel);
                    // The index stands on the English shot here, since a panel that fails is met
                    // there first: from 4 it goes to 6. The step stays at Show, so the next panel
                    // is tried in the next frame.
                    next_ += 2;  // both languages
                    return;
                }
                // Passing true takes in texts on inactive children too.
                for (auto* text : panel->gameObject().GetComponentsInChildren<ui::Text>(true))
                    text->ApplyVariants(LanguageManager::LayoutTexts(shot.language));
                // The loading screen shows its picture and bar only while loading.
                if (auto* loading = dynamic_cast<LoadPanel*>(panel)) loading->GoMain({});
                step_ = Step::Settle;
                waited_ = 0.0;
                return;
            }
            case Step::Settle:
                // Real seconds since the panel was shown, about 72 frames at 60 per second; Show
                // set the counter to zero.
                if (waited_ < 1.2) return;
                Picture(shot);
                panels.HidePanel(shot.panel);
                step_ = Step::Gone;
                return;
            case Step::Gone:
                // HidePanel need not remove the panel at once. The next shot is often the same
                // class in the other language, so it waits until the manager no longer finds the
                // old one.
                if (panels.FindPanel(shot.panel)) return;
                step_ = Step::Show;
                ++next_;
                return;
        }
    }

    int result() const { return failed_ ? 1 : 0; }

private:
    enum class Step { Show, Settle, Gone };

    void Picture(const Shot& shot) {
        const std::string file = shot.panel + "." + shot.suffix + ".png";
        const std::string error = renderer_.SaveScreenshot((folder_ / file).string());
        if (!error.empty()) {
            engine::Log::Error("gallery: " + file + ": " + error);
            // The run goes on with the remaining shots; the flag only turns the exit code into 1.
            failed_ = true;
        }
        nlohmann::json& entry = report_["panels"][shot.panel];
        entry[shot.suffix] = file;
        // The panel may be gone by now, in which case the problem and text lists stay empty.
        BasePanel* panel = UIManager::Instance().FindPanel(shot.panel);
        nlohmann::json problems = nlohmann::json::array();
        if (panel)
            for (const std::string& line :
                 ui::tools::CheckTouchTargetsAndTextSizes(panel->gameObject()))
                problems.push_back(line);
        // Both languages share one list. The second shot writes its own only when the first found
        // nothing, so problems found in English are not overwritten by an empty Chinese result.
        if (!entry.contains("problems") || entry["problems"].empty()) entry["problems"] = problems;
        // What the picture says, so that a check can tell an untranslated text.
        nlohmann::json texts = nlohmann::json::array();
        if (panel)
            for (const ui::Text* text : panel->gameObject().GetComponentsInChildren<ui::Text>())
                if (!text->text.empty()) texts.push_back(text->text);
        // Gives the keys "enTexts" and "zhTexts" beside the file names.
        entry[std::string(shot.suffix) + "Texts"] = texts;
        engine::Log::Info("gallery: " + file);
    }

    void Finish() {
        if (done_) return;
        done_ = true;
        // The temporary stream closes at the end of this statement, so the report is written
        // before the quit request. The replace handler puts a substitute character in place of
        // invalid UTF-8, where the default would throw.
        std::ofstream((folder_ / "gallery.json").string())
            << report_.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        window_.RequestQuit();
    }

    engine::platform::EngineApp frame_;
    engine::Engine& engine_;
    engine::platform::Platform& window_;
    engine::Renderer& renderer_;
    std::filesystem::path folder_;
    std::vector<Shot> shots_;
    size_t next_ = 0;
    Step step_ = Step::Show;
    double waited_ = 0.0;
    long frames_ = 0;
    bool failed_ = false;
    bool done_ = false;
    nlohmann::json report_;
};

}  // namespace

int RunGallery(engine::Engine& engine, engine::platform::Platform& window,
               engine::Renderer& renderer, const std::string& folder) {
    // The error_code form does not throw, and a folder that already exists is not an error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("gallery: cannot make " + folder + ": " + error.message());
        return 1;
    }
    std::string loadError;
    std::string channel = "";
    // A configuration that cannot be loaded does not stop the gallery; the channel then keeps its
    // initial value.
    if (auto config = hosts::DesktopHostConfig::Load(BRAWN_DESKTOP_CONFIG, loadError))
        channel = config->channel.dump();
    // Showing a panel can change progress (the win dialog unlocks a level): keep the
    // player's settings out of it.
    engine.SetSettingsStorage(std::make_unique<engine::MemorySettingsStorage>());
    // Comes after the storage swap, so the game is installed on the in-memory settings.
    InstallGame(engine, std::make_shared<QuietHost>(engine, channel));
    // The menu's showroom stands behind the panels, as in the game (the garage shows its cars).
    engine.scenes().Add("Gallery", [](engine::Engine& world) { BuildMenuShowroom(world); });
    // Needs the scene registered above, because its second frame loads "Gallery" by name.
    GalleryApp gallery(engine, window, renderer, folder);
    engine::platform::RunMainLoop(window, gallery);
    return gallery.result();
}

}  // namespace app
