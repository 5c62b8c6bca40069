/*
 * Draws the desktop host's simulated video, cards and toasts on one canvas that outlives scene
 * loads. The video panel is built once, hidden, and reused: ShowRewardedVideo fills it and starts
 * a clock tween, and both the clock's end and the close button lead to FinishVideo, which answers
 * the caller. A stored videoDone_ is what marks a video as showing. Cards are created per message;
 * Push shows or queues them, and each card's tween ends in RemoveCard, which closes the gap and
 * brings in waiting ones.
 */
#include "DesktopOverlayUi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Ui.h"

namespace hosts {

namespace ui = engine::ui;
namespace tween = engine::tween;
using engine::GameObject;

namespace {

constexpr float kFadeInSeconds = 0.15f;
constexpr float kFadeOutSeconds = 0.4f;
// The countdown's number grows by this much when it changes and settles back.
constexpr float kCountdownPop = 1.3f;
constexpr float kCountdownPopSeconds = 0.25f;

// Fills the parent except for the insets, which are both given as positive distances inwards;
// hence the minus on the upper one. Insets of 6 on each side of the 900 x 40 progress bar leave
// 888 x 28 for the fill.
ui::RectTransform* Stretch(GameObject& object, glm::vec2 insetMin = {}, glm::vec2 insetMax = {}) {
    auto* rect = object.AddComponent<ui::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    rect->SetOffsetMin(insetMin);
    rect->SetOffsetMax(-insetMax);
    return rect;
}

/// A rectangle of `size` hung from point `anchor` of its parent (pivot at the same point).
ui::RectTransform* Place(GameObject& object, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto* rect = object.AddComponent<ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    return rect;
}

ui::Image* AddImage(GameObject& object, const std::string& sprite, glm::vec4 color,
                    bool takesTouches = false) {
    auto* image = object.AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->color = color;
    // Off by default so that decoration doesn't catch touches; only the video backdrop and the
    // close button ask for them.
    image->raycastTarget = takesTouches;
    // Sliced drawing keeps the rounded corners in shape when the rectangle is stretched to the
    // size of a panel or card.
    if (sprite == "@rounded" || sprite == "@roundedSmall") image->type = ui::Image::Type::Sliced;
    return image;
}

ui::Text* AddText(GameObject& object, float fontSize, glm::vec4 color = ui::palette::kWhite) {
    auto* text = object.AddComponent<ui::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->outline = true;
    text->raycastTarget = false;
    return text;
}

/// The overlay's own texts come in the game's two languages and show the one the UI's
/// picker chooses for layouts.
std::string InGameLanguage(engine::Engine& engine, const char* english, const char* chinese) {
    const ui::UiSystem* system = ui::Find(engine);
    const ui::TextVariants variants{{"en", english}, {"zh", chinese}};
    // Without a UI system to choose the language, the English text is used.
    return system ? system->PickText(variants) : english;
}

}  // namespace

// The sign of step sets the direction in which cards pile up, and its size exceeds the card height
// by 20 units in both stacks: 160 against 140, and 150 against 130.
DesktopOverlayUi::DesktopOverlayUi(engine::Engine& engine)
    : engine_(engine),
      placeholders_{.name = "placeholder",
                    .seconds = kPlaceholderSeconds,
                    .anchor = {1.0f, 0.0f},  // bottom-right corner, stacking upwards
                    .first = {-40.0f, 40.0f},
                    .size = {600.0f, 140.0f},
                    .step = 160.0f,
                    .stripe = ui::palette::kTeal},
      toasts_{.name = "toast",
              .seconds = kToastSeconds,
              .anchor = {0.5f, 1.0f},  // upper middle, stacking downwards
              .first = {0.0f, -170.0f},
              .size = {1100.0f, 130.0f},
              .step = -150.0f,
              .stripe = ui::palette::kOrange} {
    Build();
}

DesktopOverlayUi::~DesktopOverlayUi() {
    // The reference is empty if the engine has already destroyed the canvas. Otherwise it must go
    // with the overlay, because the close button and the tweens hold callbacks that use this
    // object.
    if (GameObject* root = canvas_.get()) engine_.DestroyImmediate(root);
}

void DesktopOverlayUi::Build() {
    GameObject* root = engine_.CreateGameObject(kCanvasName);
    Stretch(*root);
    root->AddComponent<ui::Canvas>()->sortOrder = kSortOrder;
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.0f, 1080.0f};
    scaler->matchWidthOrHeight = 1.0f;  // as the game's canvas: wider screens get room at the sides
    root->AddComponent<ui::GraphicRaycaster>();
    // Pointer events still flow in a scene whose canvas has no input module of its own.
    engine_.CreateGameObject("EventSystem", root)->AddComponent<ui::InputModule>();
    engine_.DontDestroyOnLoad(root);
    canvas_ = root;
    BuildVideo(*root);
}

// Builds the panel once and keeps references to the parts that change with each video;
// ShowRewardedVideo and ShowCountdown only write to those.
void DesktopOverlayUi::BuildVideo(GameObject& root) {
    GameObject* video = engine_.CreateGameObject("video", &root);
    Stretch(*video);
    // The backdrop takes every touch, so nothing of the game under it reacts.
    AddImage(*video, "@white", ui::palette::FromHex(0x101A30, 0.94f), true);

    GameObject* panel = engine_.CreateGameObject("panel", video);
    Place(*panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 640.0f});
    AddImage(*panel, "@rounded", ui::palette::kNavy);

    GameObject* header = engine_.CreateGameObject("header", panel);
    Place(*header, {0.5f, 1.0f}, {0.0f, 0.0f}, {1100.0f, 130.0f});
    AddImage(*header, "@rounded", ui::palette::kNavyLight);
    GameObject* title = engine_.CreateGameObject("title", header);
    Stretch(*title);
    videoTitle_ = AddText(*title, 60.0f);

    GameObject* tag = engine_.CreateGameObject("tag", panel);
    Place(*tag, {0.5f, 0.5f}, {0.0f, 130.0f}, {1000.0f, 70.0f});
    videoTag_ = AddText(*tag, 44.0f, ui::palette::kTeal);

    GameObject* countdown = engine_.CreateGameObject("countdown", panel);
    Place(*countdown, {0.5f, 0.5f}, {0.0f, -10.0f}, {400.0f, 240.0f});
    countdown_ = AddText(*countdown, 200.0f, ui::palette::kOrange);

    GameObject* hint = engine_.CreateGameObject("hint", panel);
    Place(*hint, {0.5f, 0.5f}, {0.0f, -185.0f}, {1000.0f, 60.0f});
    videoHint_ = AddText(*hint, 36.0f, ui::palette::kGrey);

    GameObject* bar = engine_.CreateGameObject("progressBar", panel);
    Place(*bar, {0.5f, 0.0f}, {0.0f, 50.0f}, {900.0f, 40.0f});
    AddImage(*bar, "@roundedSmall", ui::palette::kNavyDark);
    GameObject* fill = engine_.CreateGameObject("progress", bar);
    Stretch(*fill, {6.0f, 6.0f}, {6.0f, 6.0f});
    progress_ = AddImage(*fill, "@white", ui::palette::kOrange);
    // ShowCountdown moves the bar by setting fillAmount, which needs the Filled type.
    progress_->type = ui::Image::Type::Filled;
    progress_->fillMethod = ui::Image::FillMethod::Horizontal;
    progress_->fillOrigin = 0;

    GameObject* close = engine_.CreateGameObject("closeBtn", video);
    // The parent is the full-screen backdrop, not the panel, so the button sits 40 units in from
    // the top right corner of the screen.
    Place(*close, {1.0f, 1.0f}, {-40.0f, -40.0f}, {140.0f, 140.0f});
    AddImage(*close, "@circle", ui::palette::kRed, true);
    close->AddComponent<ui::Button>()->onClick.Add([this] { FinishVideo(false); });
    GameObject* cross = engine_.CreateGameObject("icon", close);
    Place(*cross, {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    AddImage(*cross, "@close", ui::palette::kWhite);

    video->SetActive(false);
    video_ = video;
}

void DesktopOverlayUi::ShowRewardedVideo(const std::string& tag, float seconds,
                                         std::function<void(bool)> done) {
    // An empty callback would make videoShowing() report false and FinishVideo return early,
    // leaving the panel on screen, so a do-nothing function takes its place.
    if (!done) done = [](bool) {};
    if (videoShowing()) {
        engine::Log::Warn("desktop overlay: a video is already showing; \"" + tag +
                          "\" is refused");
        // The refused caller is answered directly; videoDone_ still belongs to the video that is
        // running.
        done(false);
        return;
    }
    GameObject* video = video_.get();
    if (!video) {
        engine::Log::Error("desktop overlay: the overlay canvas is gone; video \"" + tag +
                           "\" is refused");
        done(false);
        return;
    }
    videoDone_ = std::move(done);
    videoSeconds_ = std::max(0.0f, seconds);
    videoTitle_->text = InGameLanguage(engine_, "Advertisement", "广告");
    videoTag_->text = tag;
    videoHint_->text =
        InGameLanguage(engine_, "Watch to the end for the reward", "看完即可获得奖励");
    // Forces ShowCountdown to see a new number. Otherwise a video starting at "1" right after one
    // that ended at "1" would skip the pop.
    countdown_->text.clear();
    video->SetActive(true);
    // Sets the number and the empty bar now, so the last video's state isn't visible until the
    // clock's first update.
    ShowCountdown(0.0f);
    // Running from 0 to videoSeconds_ over the same number of seconds, with linear easing, makes
    // the tweened value equal the elapsed time.
    videoClock_ = tween::Value(
                      0.0f, videoSeconds_, videoSeconds_,
                      [this](float elapsed) { ShowCountdown(elapsed); }, video)
                      .SetEase(tween::Ease::Linear)
                      .SetUpdate(true)
                      .OnComplete([this] { FinishVideo(true); });
}

void DesktopOverlayUi::ShowCountdown(float elapsed) {
    // For a 3 s video, 0.5 s in leaves 2.5 and shows 3, and 1 s in leaves 2 and shows 2. At the
    // very end the ceiling reaches 0, and the lower bound of 1 keeps a "0" from appearing.
    const float remaining = videoSeconds_ - elapsed;
    // 3 s shows 3 for the first second, then 2, then 1; a hair of slack keeps
    // rounding noise at a whole second from showing the previous number.
    const std::string number =
        std::to_string(std::max(1, static_cast<int>(std::ceil(remaining - 1e-3f))));
    // A video of zero length shows a full bar instead of dividing by zero.
    progress_->fillAmount =
        videoSeconds_ > 0.0f ? std::clamp(elapsed / videoSeconds_, 0.0f, 1.0f) : 1.0f;
    // The clock calls this on each update; returning while the number is unchanged keeps the pop
    // from restarting every time.
    if (countdown_->text == number) return;
    countdown_->text = number;
    GameObject& label = countdown_->gameObject();
    label.transform().localScale = glm::vec3(kCountdownPop);
    tween::Scale(&label, 1.0f, kCountdownPopSeconds).SetUpdate(true);
}

// Common end for the clock and the close button. The first to arrive takes the callback, and a
// later call finds none and returns, so done runs once per video.
void DesktopOverlayUi::FinishVideo(bool watched) {
    if (!videoDone_) return;
    std::function<void(bool)> done = std::move(videoDone_);
    // A moved-from std::function isn't guaranteed to be empty, and videoShowing() relies on it
    // being so.
    videoDone_ = nullptr;
    // After the close button the clock is still running; left alive, it would later finish
    // whichever video was showing by then.
    videoClock_.Kill();
    if (GameObject* video = video_.get()) video->SetActive(false);
    // Called last, when the panel is hidden and the state cleared, so the callback may start
    // another video right away without being refused or having its panel hidden.
    done(watched);
}

void DesktopOverlayUi::ShowPlaceholder(const std::string& label) {
    Push(placeholders_, label);
}

void DesktopOverlayUi::Toast(const std::string& text) {
    Push(toasts_, text);
}

void DesktopOverlayUi::Shake(float seconds) {
    if (shakeHandler_)
        shakeHandler_(seconds);
    else
        engine::Log::Info("desktop overlay: shake for " +
                          std::to_string(static_cast<int>(std::lround(seconds * 1000))) +
                          " ms (no camera shake installed)");
}

void DesktopOverlayUi::Quit() {
    // An installed handler replaces the engine's quit request, so it has to end the program
    // itself.
    if (quitHandler_)
        quitHandler_();
    else
        engine_.RequestQuit();
}

void DesktopOverlayUi::Push(CardStack& stack, const std::string& text) {
    // With three cards of a kind showing, a fourth text waits in line until RemoveCard frees a
    // place.
    if (stack.shown.size() < static_cast<size_t>(kMaxCardsShown))
        ShowCard(stack, text);
    else
        stack.waiting.push_back(text);
}

// Creates one card, adds it as the newest of its stack and starts the tween that later removes it.
// With the canvas gone the text is logged and dropped, not queued.
void DesktopOverlayUi::ShowCard(CardStack& stack, const std::string& text) {
    GameObject* root = canvas_.get();
    if (!root) {
        engine::Log::Warn(std::string("desktop overlay: the overlay canvas is gone; ") +
                          stack.name + " \"" + text + "\" not shown");
        return;
    }
    GameObject* card = engine_.CreateGameObject(stack.name, root);
    Place(*card, stack.anchor, stack.first, stack.size);
    AddImage(*card, "@rounded", ui::palette::kNavy);
    // Cards only inform: touches pass through to the game.
    auto* group = card->AddComponent<ui::CanvasGroup>();
    // Starts invisible so the fade-in has something to do.
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;

    GameObject* stripe = engine_.CreateGameObject("stripe", card);
    Place(*stripe, {0.0f, 0.5f}, {14.0f, 0.0f}, {16.0f, stack.size.y - 32.0f});
    AddImage(*stripe, "@roundedSmall", stack.stripe);

    GameObject* label = engine_.CreateGameObject("label", card);
    Stretch(*label, {48.0f, 8.0f}, {24.0f, 8.0f});
    AddText(*label, 40.0f)->text = text;

    stack.shown.emplace_back(card);
    // The card was placed at the first position; this moves it to the place its index gives.
    LayOut(stack);

    auto fadeTo = [group](float alpha, float seconds) {
        return tween::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
            seconds);
    };
    // The fades count towards the card's time: a toast holds for 2 - 0.15 - 0.4 = 1.45 s and a
    // placeholder for 0.95 s.
    const float hold = std::max(0.0f, stack.seconds - kFadeInSeconds - kFadeOutSeconds);
    // The closing callback keeps a Ref to the card, which reads as null if the engine destroys it
    // sooner. The stack is captured by reference, which works because both stacks are members of
    // this overlay.
    tween::NewSequence(card)
        .Append(fadeTo(1.0f, kFadeInSeconds))
        .AppendInterval(hold)
        .Append(fadeTo(0.0f, kFadeOutSeconds))
        .AppendCallback(
            [this, &stack, card = engine::Ref<GameObject>(card)] { RemoveCard(stack, card.get()); })
        .SetUpdate(true);
}

void DesktopOverlayUi::RemoveCard(CardStack& stack, GameObject* card) {
    // Entries whose object is already gone are dropped as well, so they don't hold one of the
    // three places.
    std::erase_if(stack.shown,
                  [card](const engine::Ref<GameObject>& shown) { return !shown || shown == card; });
    if (card) engine_.Destroy(card);
    // Moves the remaining cards up even when nobody is waiting.
    LayOut(stack);
    // A loop, because clearing dead entries can free more than one place. The text leaves the
    // queue before ShowCard runs, so the loop also ends when the canvas is gone and no card gets
    // added.
    while (!stack.waiting.empty() && stack.shown.size() < static_cast<size_t>(kMaxCardsShown)) {
        const std::string next = std::move(stack.waiting.front());
        stack.waiting.pop_front();
        ShowCard(stack, next);
    }
}

// Places cards by index, oldest nearest the anchor: three toasts sit at y = -170, -320 and -470.
// Cards jump to their new place without a tween.
void DesktopOverlayUi::LayOut(const CardStack& stack) {
    for (size_t i = 0; i < stack.shown.size(); ++i)
        if (GameObject* card = stack.shown[i].get())
            card->GetComponent<ui::RectTransform>()->anchoredPosition =
                stack.first + glm::vec2(0.0f, stack.step * static_cast<float>(i));
}

}  // namespace hosts
