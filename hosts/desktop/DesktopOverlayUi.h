#pragma once
// DesktopOverlayUi: what the desktop host shows, drawn with the UI toolkit on
// its own canvas "DesktopHostOverlay" (sort order 1000, above every game
// canvas, kept across scene loads). Everything runs on real time, so it works
// while the game is paused at time scale 0.
//
//   rewarded video  full-screen dark backdrop that takes every touch, the title
//                   "Advertisement", the placement tag, a big countdown 3, 2, 1,
//                   a progress bar and a close button (top right, 140 x 140).
//                   The end answers done(true), the close button done(false).
//   placeholder     a card in the bottom-right corner ("Ad 106") for 1.5 s,
//                   fading out; touches pass through it.
//   toast           a card in the upper middle for 2 s, fading; up to three
//                   stack downwards, later ones wait for a free place.
//   shake, quit     handed to handlers the app installs.
//
// It builds on the UI and the tweens that InstallEngine installs: create it after that.
//
// Element paths for tests and automation (engine::ui::tools):
//   DesktopHostOverlay/video, .../video/title, .../video/tag, .../video/countdown,
//   .../video/progress (a filled Image), .../video/closeBtn,
//   DesktopHostOverlay/placeholder/label, DesktopHostOverlay/toast/label.
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hosts {

class DesktopOverlayUi final : public DesktopOverlay {
public:
    static constexpr const char* kCanvasName = "DesktopHostOverlay";
    /// Above every game canvas (panels use 0..100).
    static constexpr int kSortOrder = 1000;
    /// Real seconds a placeholder card stays, its fade included.
    static constexpr float kPlaceholderSeconds = 1.5f;
    /// Real seconds a toast stays, its fades included.
    static constexpr float kToastSeconds = 2.0f;
    /// Cards of one kind on screen at once; more wait in line.
    static constexpr int kMaxCardsShown = 3;

    /// Installs the UI and the tweens on `engine` if needed and builds the canvas.
    explicit DesktopOverlayUi(engine::Engine& engine);
    /// Removes the canvas; a video still showing is dropped without an answer.
    ~DesktopOverlayUi() override;
    DesktopOverlayUi(const DesktopOverlayUi&) = delete;
    DesktopOverlayUi& operator=(const DesktopOverlayUi&) = delete;

    /// One video at a time: a request while one shows is answered done(false) at once.
    /// `seconds` of real time; 0 or less ends it at the next frame.
    void ShowRewardedVideo(const std::string& tag, float seconds,
                           std::function<void(bool)> done) override;
    void ShowPlaceholder(const std::string& label) override;
    void Toast(const std::string& text) override;
    /// Calls the shake handler (the app shakes its camera); without one it logs.
    void Shake(float seconds) override;
    /// Calls the quit handler; without one it asks the engine to quit.
    void Quit() override;

    /// `seconds`: how long the camera should shake (0.15 short, 0.4 long).
    void SetShakeHandler(std::function<void(float seconds)> handler) {
        shakeHandler_ = std::move(handler);
    }
    void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

    bool videoShowing() const { return static_cast<bool>(videoDone_); }
    /// The overlay's canvas object (nullptr once the engine destroyed it).
    engine::GameObject* canvas() const { return canvas_.get(); }

private:
    // Cards of one kind (placeholders or toasts): where they go and how long they stay.
    struct CardStack {
        const char* name;  // element name of each card
        float seconds;     // real seconds on screen, fades included
        glm::vec2 anchor;  // point of the screen the cards hang from (0..1, bottom-left 0, 0)
        glm::vec2 first;   // anchored position of the first card, reference units
        glm::vec2 size;    // of one card, reference units
        float step;        // y offset from one card to the next (negative: downwards)
        glm::vec4 stripe;  // colour of the card's left edge
        std::vector<engine::Ref<engine::GameObject>> shown{};  // oldest first
        std::deque<std::string> waiting{};
    };

    void Build();
    void BuildVideo(engine::GameObject& root);
    void FinishVideo(bool watched);
    void ShowCountdown(float elapsed);
    void Push(CardStack& stack, const std::string& text);
    void ShowCard(CardStack& stack, const std::string& text);
    void RemoveCard(CardStack& stack, engine::GameObject* card);
    static void LayOut(const CardStack& stack);

    engine::Engine& engine_;
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::GameObject> video_;
    engine::Ref<engine::ui::Text> videoTitle_;
    engine::Ref<engine::ui::Text> videoTag_;
    engine::Ref<engine::ui::Text> videoHint_;
    engine::Ref<engine::ui::Text> countdown_;
    engine::Ref<engine::ui::Image> progress_;
    engine::tween::Tween videoClock_;
    float videoSeconds_ = 0.0f;
    std::function<void(bool)> videoDone_;
    CardStack placeholders_;
    CardStack toasts_;
    std::function<void(float)> shakeHandler_;
    std::function<void()> quitHandler_;
};

}  // namespace hosts
