/*
 * Draws the host's native ad as a card on its own canvas. Start fits the canvas to the screen
 * orientation and connects the buttons to the inherited handlers. For each message showNativeAD
 * clears the old content and hides the card, then fills texts, close button and pictures, and
 * shows the card only after ShowLayout succeeds. The show report comes last, once adId belongs to
 * the new ad.
 */
#include "game/host/ADCanvasInfo.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

void ADCanvasInfo::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("NativeAd", NativeAd);
    visitor.Field("AdImageGroup", AdImageGroup);
    visitor.Field("AdImage", AdImage);
    visitor.Field("AdTextGroup", AdTextGroup);
    visitor.Field("AdSmallGroup", AdSmallGroup);
    visitor.Field("AdSmallImage", AdSmallImage);
    visitor.Field("AdThreeGroup", AdThreeGroup);
    visitor.Field("AdThreeImages", AdThreeImages);
    visitor.Field("AdVideoGroup", AdVideoGroup);
    visitor.Field("Advideo", Advideo);
    visitor.Field("AdCloseBtn", AdCloseBtn);
    visitor.Field("AdCloseIcon", AdCloseIcon);
    visitor.Field("AdBtn", AdBtn);
    visitor.Field("AdBtnText", AdBtnText);
    visitor.Field("AdSourceText", AdSourceText);
    visitor.Field("AdTitle", AdTitle);
}

void ADCanvasInfo::Start() {
    if (auto* scaler = gameObject().GetComponent<engine::ui::CanvasScaler>()) {
        const engine::ui::UiSystem* ui = engine::ui::Find(engine());
        const glm::vec2 screen = ui ? ui->screenSize() : glm::vec2(1920.0f, 1080.0f);
        // A square screen counts as portrait.
        const bool landscape = screen.x > screen.y;
        // 1 scales by height and 0 by width: a 2048 x 1152 screen gives 1152 / 576 = 2, and so
        // does a portrait screen 1152 wide.
        scaler->matchWidthOrHeight = landscape ? 1.0f : 0.0f;
        scaler->referenceResolution =
            landscape ? glm::vec2(1024.0f, 576.0f) : glm::vec2(576.0f, 1024.0f);
    }
    auto click = [this] { clickNativeBtn(); };
    Wire(AdImageGroup.get(), click);
    Wire(AdSmallGroup.get(), click);
    Wire(AdThreeGroup.get(), click);
    Wire(AdVideoGroup.get(), click);
    Wire(AdBtn.get(), [this] { onNativeDownload(); });
    Wire(AdCloseIcon.get(), [this] { onNativeClose(); });
    Wire(AdCloseBtn.get(), [this] { clickNativeCloseBg(); });
    Wire(AdTextGroup.get(), [this] { clickNativeTextGroup(); });
}

NativeAdView::Groups ADCanvasInfo::groups() const {
    // Positional, in the field order of Groups; the empty braces stand for threeImages, which is
    // filled below.
    Groups parts{AdImageGroup.get(), AdImage.get(),      AdSmallGroup.get(),
                 AdSmallImage.get(), AdThreeGroup.get(), {},
                 AdVideoGroup.get(), Advideo.get()};
    for (const auto& image : AdThreeImages) parts.threeImages.push_back(image.get());
    return parts;
}

// Clears the content but does not hide NativeAd itself; showNativeAD does that right after this
// call.
void ADCanvasInfo::infoNative() {
    for (const auto& group : {AdImageGroup, AdSmallGroup, AdThreeGroup, AdVideoGroup})
        if (group) group->SetActive(false);
    AdTextGroupBtn = false;
    AdCloseIconBtn = false;
    SetText(AdSourceText, "");
    SetText(AdBtnText, "");
    SetText(AdTitle, "");
    std::vector<engine::ui::Image*> pictures = {Advideo.get(), AdImage.get(), AdSmallImage.get()};
    for (const auto& image : AdThreeImages) pictures.push_back(image.get());
    ForgetPictures(pictures);
}

void ADCanvasInfo::showNativeAD(const std::string& json) {
    infoNative();
    // A message that shows nothing must not leave the previous ad's empty card up.
    if (NativeAd) NativeAd->SetActive(false);
    engine::Log::Info("=================>>>>>>>>>>>" + json);
    std::optional<ZorlNaviteAdData> data = ReadMessage(json, true);
    // The card is already off at this point, so a rejected message leaves it hidden.
    if (!data) return;
    const ZorlNaviteAdItem& item = data->adList.front();
    SetText(AdSourceText, item.source);
    SetText(AdBtnText, item.clickBtnTxt);
    SetText(AdTitle, item.title);
    engine::Log::Info("============>希纳是" + ZorlNaviteAdData::ToJson(data->config));
    ConfigureClose(AdCloseBtn.get(), data->config);
    // Without a drawable layout the card stays hidden, adId is not replaced and no show is
    // reported.
    if (!ShowLayout(item)) return;
    if (NativeAd) NativeAd->SetActive(true);
    // Must come before Report, which sends the ad's id.
    adId = item.adId;
    Report("reportAdShow");
}
