/*
 * Shows an ad described by a JSON message from the host and reports clicks, downloads and closing
 * back through ClientIdeSystem. ReadMessage checks the message first, so that ShowLayout can pick
 * the picture group for the creative type and start the downloads. Pictures arrive later in a
 * callback and are placed by PutPicture. Each download remembers the generation it started in;
 * ForgetPictures raises that number, so a late picture of an earlier ad is ignored.
 */
#include "game/host/NativeAdView.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/host/ClientIdeSystem.h"

// Each listed type above 100 shares the layout of the type 100 lower: 9 and 109 are both videos. A
// type without a case of its own shows texts alone.
NativeAdView::Layout NativeAdView::LayoutOf(int creativeType) {
    switch (creativeType) {
        case 2:
        case 3:
        case 4:
        case 102:
        case 103:
        case 104:
            return Layout::BigPicture;
        case 6:
        case 9:
        case 106:
        case 109:
            return Layout::Video;
        case 7:
        case 107:
            return Layout::SmallPicture;
        case 8:
        case 108:
            return Layout::ThreePictures;
        default:  // 5, 105 and the rest
            return Layout::TextsOnly;
    }
}

// True means the method name was recognised, whatever showNativeAD then made of its argument;
// false leaves the message to the caller.
bool NativeAdView::ReceiveMessage(std::string_view method, const std::string& argument) {
    if (method == "showNativeAD") {
        showNativeAD(argument);
        return true;
    }
    if (method == "onCallNativeClose") {
        onCallNativeClose();
        return true;
    }
    return false;
}

// A returned value has at least one entry in adList, so callers may use the front one without a
// check. With `usesLayout` that entry has also passed BreaksLayoutLimits.
std::optional<ZorlNaviteAdData> NativeAdView::ReadMessage(const std::string& json,
                                                          bool usesLayout) {
    std::string error;
    std::optional<ZorlNaviteAdData> data = ZorlNaviteAdData::FromJson(json, error);
    const std::string view(TypeName());
    if (!data) {
        engine::Log::Warn(view + ": malformed ad message (" + error + "); nothing shown");
        return std::nullopt;
    }
    // Any other code ends quietly, unlike the malformed and empty messages, which log a warning.
    if (data->code != 200) return std::nullopt;
    if (data->adList.empty()) {
        engine::Log::Warn(view + ": code 200 without any ad in adList; nothing shown");
        return std::nullopt;
    }
    if (usesLayout)
        if (std::optional<std::string> broken = BreaksLayoutLimits(data->adList.front())) {
            engine::Log::Warn(view + ": " + *broken + "; nothing shown");
            return std::nullopt;
        }
    return data;
}

// Returns the reason the ad does not fit, worded for the log, or nothing when it fits.
std::optional<std::string> NativeAdView::BreaksLayoutLimits(const ZorlNaviteAdItem& item) const {
    const Layout layout = LayoutOf(item.creativeType);
    if (layout == Layout::TextsOnly) return std::nullopt;
    // Only the list is tested, not its entries: a list holding one empty address passes here and
    // is left to ShowLayout.
    if (item.imgUrlList.empty())
        return "creative type " + std::to_string(item.creativeType) + " without a picture address";
    const size_t images = groups().threeImages.size();
    // Fewer addresses than images is accepted. With three images, two addresses pass and four are
    // refused.
    if (layout == Layout::ThreePictures && item.imgUrlList.size() > images)
        return std::to_string(item.imgUrlList.size()) + " three-picture addresses for " +
               std::to_string(images) + " images";
    return std::nullopt;
}

void NativeAdView::ConfigureClose(engine::GameObject* closeButton, const ZorlADConfig& config) {
    // Set before the null check, because clickNativeTextGroup and clickNativeCloseBg read these
    // flags even when there is no close button to place.
    AdTextGroupBtn = config.isTextBtn;
    AdCloseIconBtn = config.closeBgBtn;
    if (!closeButton) return;
    if (auto* rect = closeButton->GetComponent<engine::ui::RectTransform>()) {
        rect->sizeDelta = {static_cast<float>(config.closeBtnWidth),
                           static_cast<float>(config.closeBtnHeight)};
        // The sign of y is flipped: closePosX 30 and closePosY 20 give (30, -20).
        rect->anchoredPosition = {static_cast<float>(config.closePosX),
                                  -static_cast<float>(config.closePosY)};
    }
    // The components go to the engine's 0..1 colour as they are: green and blue
    // saturate, and the alpha decides whether the hit area shows.
    if (auto* image = closeButton->GetComponent<engine::ui::Image>())
        image->color = config.isTest ? glm::vec4(0.0f, 255.0f, 34.0f, 120.0f)
                                     : glm::vec4(0.0f, 255.0f, 34.0f, 0.0f);
}

// Returns false when a big picture or video has no first address, and then nothing is loaded or
// shown. Groups are only switched on here, so one left visible by an earlier ad must be hidden by
// the caller.
bool NativeAdView::ShowLayout(const ZorlNaviteAdItem& item) {
    const Groups parts = groups();
    const std::string first = item.imgUrlList.empty() ? std::string() : item.imgUrlList.front();
    auto show = [](engine::GameObject* group) {
        if (group) group->SetActive(true);
    };
    switch (LayoutOf(item.creativeType)) {
        case Layout::TextsOnly:
            return true;
        case Layout::BigPicture:
            if (first.empty()) return false;
            LoadPicture(first, parts.image);
            show(parts.imageGroup);
            return true;
        case Layout::Video:
            if (first.empty()) return false;
            LoadPicture(first, parts.video);
            show(parts.videoGroup);
            return true;
        case Layout::SmallPicture:
            if (first.empty()) return true;  // texts only
            engine::Log::Info("加载小图");
            LoadPicture(first, parts.smallImage);
            show(parts.smallGroup);
            return true;
        case Layout::ThreePictures: {
            // The first address also goes to the Image on the group itself. Without a group or
            // such an Image the target is null: the picture is still fetched, but PutPicture
            // places nothing.
            DonwoladPic(first, parts.threeGroup
                                   ? parts.threeGroup->GetComponent<engine::ui::Image>()
                                   : nullptr);
            // Bounds the loop by both lists, because ReadMessage checks their sizes only when
            // asked to. Two addresses for three images fill the first two and leave the third
            // untouched.
            const size_t count = std::min(item.imgUrlList.size(), parts.threeImages.size());
            for (size_t i = 0; i < count; ++i)
                LoadPicture(item.imgUrlList[i], parts.threeImages[i]);
            show(parts.threeGroup);
            return true;
        }
    }
    return false;
}

void NativeAdView::LoadPicture(const std::string& address, engine::ui::Image* image) {
    DonwoladPic(address, image);
    DonwoladPic(address, image);
}

void NativeAdView::DonwoladPic(const std::string& address, engine::ui::Image* image) {
    // Counts attempts, including those that fail or find no HTTP service.
    ++downloads_;
    const bool verbose = LogsDownloadSteps();
    // The same failure is logged as Info when the steps are logged and as Error otherwise.
    auto fail = [verbose](const std::string& error) {
        if (verbose)
            engine::Log::Info(error + "-----------------");
        else
            engine::Log::Error(error + "-----------------");
    };
    if (verbose) engine::Log::Info("开始加载图片" + address);
    auto* http = engine().Service<engine::platform::HttpClient>();
    if (!http) {
        fail("no downloads in this run");
        return;
    }
    if (verbose) engine::Log::Info("请求中");
    // The fetch may outlive the view or the image, so the callback holds references that are
    // tested before use instead of raw pointers.
    engine::Ref<NativeAdView> self(this);
    engine::Ref<engine::ui::Image> target(image);
    const int generation = generation_;
    http->Fetch(address, kMaxPictureBytes, kPictureTimeoutSeconds,
                [self, target, generation, verbose, fail](engine::platform::HttpResult result) {
                    // `self` must be tested first, as the comparison reads through it. A download
                    // started in generation 4 finds 5 after ForgetPictures and ends here, with
                    // neither picture nor error logged.
                    if (!self || self->generation_ != generation) return;  // reset since
                    if (verbose) engine::Log::Info("请求完毕True");
                    if (!result.ok) {
                        fail(result.error);
                        return;
                    }
                    self->PutPicture(target, result.body);
                });
}

// The bytes are decoded before the target is looked at, so a broken picture is logged even when no
// image is left to show it.
void NativeAdView::PutPicture(const engine::Ref<engine::ui::Image>& image,
                              const std::vector<uint8_t>& bytes) {
    engine::ImageResult decoded = engine::DecodeImage(bytes);
    if (!decoded.ok()) {
        if (LogsDownloadSteps())
            engine::Log::Info(decoded.error + "-----------------");
        else
            engine::Log::Error(decoded.error + "-----------------");
        return;
    }
    auto pixels = std::make_shared<engine::PixelImage>();
    pixels->width = decoded.image.width;
    pixels->height = decoded.image.height;
    pixels->rgba = std::move(decoded.image.rgba);
    pixels->name = "native ad picture";
    auto sprite = engine::ui::MakeSprite("native ad picture", pixels);
    if (image) {
        image->SetSprite(sprite);
        image->color = glm::vec4(1.0f);  // the layout keeps an empty picture clear
    }
    if (LogsDownloadSteps()) engine::Log::Info("图片加载完成" + sprite->name);
}

void NativeAdView::ForgetPictures(const std::vector<engine::ui::Image*>& pictures) {
    // Without this step, a download still under way could put the previous ad's picture back on an
    // image cleared below.
    ++generation_;
    for (engine::ui::Image* picture : pictures)
        if (picture) {
            picture->SetSprite(std::shared_ptr<const engine::ui::Sprite>());
            picture->color = glm::vec4(0.0f);  // no picture: nothing drawn, not a white box
        }
}

// The host sees one command name, the prefix followed by the event, with the current adId as its
// parameter; no answer is awaited.
void NativeAdView::Report(std::string_view event) {
    ClientIdeSystem::Control(std::string(ReportPrefix()) + std::string(event), adId);
}

// A null object, or one without a Button, is left unwired without any log line.
void NativeAdView::Wire(engine::GameObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::ui::Button>())
        button->onClick.Add(std::move(action));
}

void NativeAdView::SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Closing on the host's request hides and resets the ad as onNativeClose does, but sends no report
// back.
void NativeAdView::onCallNativeClose() {
    if (engine::GameObject* whole = WholeAd()) whole->SetActive(false);
    infoNative();
}

void NativeAdView::clickNativeBtn() {
    engine::Log::Info("点击广告");
    // An empty id means there is no ad to attribute the click to, so nothing is sent;
    // onNativeDownload keeps the same rule.
    if (!adId.empty()) Report("reportAdClick");
}

void NativeAdView::onNativeDownload() {
    engine::Log::Info("点击下载按钮");
    if (!adId.empty()) Report("startDownload");
}

// Unlike clicks and downloads, closing is reported without testing adId. Report runs after
// infoNative, so it sends the id as infoNative leaves it.
void NativeAdView::onNativeClose() {
    engine::Log::Info("关闭广告");
    if (engine::GameObject* whole = WholeAd()) whole->SetActive(false);
    infoNative();
    Report("reportAdclose");
}

// Counts as a click on the ad only if the config's closeBgBtn was set, and does not hide the ad
// itself.
void NativeAdView::clickNativeCloseBg() {
    engine::Log::Info("点击关闭");
    if (AdCloseIconBtn) clickNativeBtn();
}

// The texts act as a click area only when the config's isTextBtn was set; otherwise the click is
// just logged.
void NativeAdView::clickNativeTextGroup() {
    engine::Log::Info("点击文字");
    if (AdTextGroupBtn) clickNativeBtn();
}
