#pragma once
// ADCanvasInfo: the native-ad view, the layout "Prefabs/AdCanvas" (its own
// canvas, made under the receiver on the host's ADDetailsShow). The host sends
// an ad with callNaviteData and removes it with hideNavite; the view draws it
// and reports "reportAdShow", "reportAdClick", "startDownload" and
// "reportAdclose" with the ad's id. Layout buttons: the pictures and the title
// are ad clicks, AdBtn starts the download, AdCloseIcon closes, the close
// button's background and the text group count as clicks when configured.
// Before its first frame it fits its canvas: landscape screens match the
// height of 1024 x 576, portrait ones the width of 576 x 1024.
#include <vector>

#include "game/host/NativeAdView.h"

class ADCanvasInfo final : public NativeAdView {
    ENGINE_COMPONENT(ADCanvasInfo)

public:
    engine::Ref<engine::GameObject> NativeAd;  // the whole ad
    engine::Ref<engine::GameObject> AdImageGroup;
    engine::Ref<engine::ui::Image> AdImage;
    engine::Ref<engine::GameObject> AdTextGroup;
    engine::Ref<engine::GameObject> AdSmallGroup;
    engine::Ref<engine::ui::Image> AdSmallImage;
    engine::Ref<engine::GameObject> AdThreeGroup;  // its own image is a backdrop
    std::vector<engine::Ref<engine::ui::Image>> AdThreeImages;
    engine::Ref<engine::GameObject> AdVideoGroup;
    engine::Ref<engine::ui::Image> Advideo;  // the video cover
    engine::Ref<engine::GameObject> AdCloseBtn;
    engine::Ref<engine::GameObject> AdCloseIcon;
    engine::Ref<engine::GameObject> AdBtn;
    engine::Ref<engine::ui::Text> AdBtnText;
    engine::Ref<engine::ui::Text> AdSourceText;
    engine::Ref<engine::ui::Text> AdTitle;

    /// Reset; log; code 200 and the limits; texts, close button, layout; then
    /// shown and "reportAdShow".
    void showNativeAD(const std::string& json) override;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    Groups groups() const override;
    void infoNative() override;
    engine::GameObject* WholeAd() const override { return NativeAd.get(); }
    std::string_view ReportPrefix() const override { return ""; }
    bool LogsDownloadSteps() const override { return true; }
};
