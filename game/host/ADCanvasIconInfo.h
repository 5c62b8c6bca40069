#pragma once
// ADCanvasIconInfo: the icon-ad view, part of the menu scene's layout
// ("UI/AdIconCanvas"). The host sends an ad with callIconNaviteData, removes it
// with hideIconNavite and shows or hides the view with IconSetActive. With
// `icon.type` 2 the ad is a small floating icon (the mini mode, its picture
// from the ad's `icon` address or else its first picture address); otherwise
// the full layout of its creative type. Both are placed by the icon record
// (positionAssay). Reports carry the prefix "icon_".
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/host/NativeAdView.h"

class ADCanvasIconInfo final : public NativeAdView {
    ENGINE_COMPONENT(ADCanvasIconInfo)

public:
    engine::Ref<engine::GameObject> Icon_NativeGroup;  // the whole icon view
    engine::Ref<engine::GameObject> Icon_miniAD;
    engine::Ref<engine::ui::Image> Icon_miniAdImage;
    engine::Ref<engine::GameObject> Icon_miniAdCloseBtn;
    engine::Ref<engine::GameObject> Icon_miniAdCloseIcon;
    engine::Ref<engine::GameObject> Icon_NativeAd;
    engine::Ref<engine::GameObject> Icon_AdImageGroup;
    engine::Ref<engine::ui::Image> Icon_AdImage;
    engine::Ref<engine::GameObject> Icon_AdTextGroup;
    engine::Ref<engine::GameObject> Icon_AdSmallGroup;
    engine::Ref<engine::ui::Image> Icon_AdSmallImage;
    engine::Ref<engine::GameObject> Icon_AdThreeGroup;
    std::vector<engine::Ref<engine::ui::Image>> Icon_AdThreeImages;
    engine::Ref<engine::GameObject> Icon_AdVideoGroup;
    engine::Ref<engine::ui::Image> Icon_Advideo;
    engine::Ref<engine::GameObject> Icon_AdCloseBtn;
    engine::Ref<engine::GameObject> Icon_AdCloseIcon;
    engine::Ref<engine::ui::Text> Icon_AdSourceText;
    engine::Ref<engine::ui::Text> Icon_AdTitle;

    void showNativeAD(const std::string& json) override;
    /// Shows or hides the whole icon view.
    void setIconShow(bool show);
    /// Places `rect` by the icon record: anchors at the chosen edges (or the
    /// centre), the position `num` units in from them, kept on the screen.
    void positionAssay(engine::ui::RectTransform& rect, const ZorlIconAd& icon) const;

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    Groups groups() const override;
    void infoNative() override;
    engine::GameObject* WholeAd() const override { return Icon_NativeGroup.get(); }
    std::string_view ReportPrefix() const override { return "icon_"; }
    bool LogsDownloadSteps() const override { return false; }
};
