#pragma once
// NativeAdView: what the native-ad view (ADCanvasInfo) and the icon-ad view
// (ADCanvasIconInfo) share: the layout chosen by an ad's creative type, the
// picture downloads, the close button's configuration, the clicks and the
// report commands (the icon view's carry the prefix "icon_").
//
// Creative types:
//   2 3 4 102 103 104  big picture        first address; empty address: not shown
//   5 105              texts only
//   6 9 106 109        video cover        first address; empty address: not shown
//   7 107              small picture      first address; empty address: texts only
//   8 108              three pictures     every address (at most one per image)
//   anything else      texts only
// A message outside these limits (no ad in adList, a picture layout without
// any address, more three-picture addresses than images, malformed JSON)
// shows nothing, reports nothing and logs why.
//
// Pictures download over http or https only, at most kMaxPictureBytes each,
// within kPictureTimeoutSeconds; an answer that arrives after the view was
// reset (closed, or another ad shown) is dropped.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/host/ZorlNaviteAdData.h"

class NativeAdView : public engine::Component {
public:
    static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
    static constexpr double kPictureTimeoutSeconds = 15.0;

    enum class Layout { BigPicture, TextsOnly, Video, SmallPicture, ThreePictures };
    static Layout LayoutOf(int creativeType);

    /// Shows the ad of a host message (see the derived views).
    virtual void showNativeAD(const std::string& json) = 0;
    /// The host removes the ad: hidden and reset, no report.
    void onCallNativeClose();
    /// An ad click: logs "点击广告", reports a click when an ad was shown.
    void clickNativeBtn();
    /// The download button: logs "点击下载按钮", reports a download start when an ad was shown.
    void onNativeDownload();
    /// The player closes the ad: hidden, reset, the close reported.
    void onNativeClose();
    /// The close button's background: logs "点击关闭"; an ad click when closeBgBtn was set.
    void clickNativeCloseBg();
    /// The text group: logs "点击文字"; an ad click when isTextBtn was set.
    void clickNativeTextGroup();

    /// Picture downloads started since the view was made.
    int downloadCount() const { return downloads_; }
    /// The identifier of the last ad shown ("" before the first).
    const std::string& shownAdId() const { return adId; }

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

protected:
    /// The parts of one layout group of the view.
    struct Groups {
        engine::GameObject* imageGroup = nullptr;
        engine::ui::Image* image = nullptr;
        engine::GameObject* smallGroup = nullptr;
        engine::ui::Image* smallImage = nullptr;
        engine::GameObject* threeGroup = nullptr;
        std::vector<engine::ui::Image*> threeImages;
        engine::GameObject* videoGroup = nullptr;
        engine::ui::Image* video = nullptr;
    };
    virtual Groups groups() const = 0;
    /// The reset of the view (`infoNative`); derived views call ForgetPictures.
    virtual void infoNative() = 0;
    /// What a close hides (the whole ad).
    virtual engine::GameObject* WholeAd() const = 0;
    /// "" for the native view, "icon_" for the icon view.
    virtual std::string_view ReportPrefix() const = 0;
    /// The native view logs every step of a download.
    virtual bool LogsDownloadSteps() const = 0;

    /// Reads the message; nothing (and a log line saying why) when it is malformed
    /// or breaks the limits. `usesLayout`: the ad will be drawn by its creative type.
    std::optional<ZorlNaviteAdData> ReadMessage(const std::string& json, bool usesLayout);
    /// The three-picture limit and the picture layouts' need of an address.
    std::optional<std::string> BreaksLayoutLimits(const ZorlNaviteAdItem& item) const;
    /// Sizes, anchors and colours a close button, and takes both click flags.
    void ConfigureClose(engine::GameObject* closeButton, const ZorlADConfig& config);
    /// Shows the layout of the item's creative type and starts its downloads;
    /// false when the table says the ad is not shown.
    bool ShowLayout(const ZorlNaviteAdItem& item);
    /// Two downloads of `address` into `image` (one picture operation).
    void LoadPicture(const std::string& address, engine::ui::Image* image);
    /// One download of `address` into `image`.
    void DonwoladPic(const std::string& address, engine::ui::Image* image);
    /// Drops the answers of downloads started so far and empties the pictures (an
    /// empty picture draws nothing; an arrived one is drawn untinted).
    void ForgetPictures(const std::vector<engine::ui::Image*>& pictures);
    /// Sends ReportPrefix() + `event` with the shown ad's id.
    void Report(std::string_view event);
    /// Wires a button on `object` (when it has one) to `action`.
    static void Wire(engine::GameObject* object, std::function<void()> action);
    static void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value);

    bool AdTextGroupBtn = false;  // from isTextBtn
    bool AdCloseIconBtn = false;  // from closeBgBtn
    std::string adId;             // the shown ad's identifier; survives resets

private:
    void PutPicture(const engine::Ref<engine::ui::Image>& image, const std::vector<uint8_t>& bytes);

    int downloads_ = 0;
    int generation_ = 0;  // grows on every reset; older answers are dropped
};
