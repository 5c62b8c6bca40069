/*
 * Draws the host's icon ad in one of two containers, a small floating icon or a full layout,
 * chosen from each message. showNativeAD clears the previous ad with infoNative, reads the
 * message, places both containers with positionAssay, fills the chosen one and switches the outer
 * group on last, so a half-filled ad is not switched on here. Start connects the layout's objects
 * to the inherited click, close and text handlers, and groups hands the base class the parts it
 * draws into.
 */
#include "game/host/ADCanvasIconInfo.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

void ADCanvasIconInfo::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Icon_NativeGroup", Icon_NativeGroup);
    visitor.Field("Icon_miniAD", Icon_miniAD);
    visitor.Field("Icon_miniAdImage", Icon_miniAdImage);
    visitor.Field("Icon_miniAdCloseBtn", Icon_miniAdCloseBtn);
    visitor.Field("Icon_miniAdCloseIcon", Icon_miniAdCloseIcon);
    visitor.Field("Icon_NativeAd", Icon_NativeAd);
    visitor.Field("Icon_AdImageGroup", Icon_AdImageGroup);
    visitor.Field("Icon_AdImage", Icon_AdImage);
    visitor.Field("Icon_AdTextGroup", Icon_AdTextGroup);
    visitor.Field("Icon_AdSmallGroup", Icon_AdSmallGroup);
    visitor.Field("Icon_AdSmallImage", Icon_AdSmallImage);
    visitor.Field("Icon_AdThreeGroup", Icon_AdThreeGroup);
    visitor.Field("Icon_AdThreeImages", Icon_AdThreeImages);
    visitor.Field("Icon_AdVideoGroup", Icon_AdVideoGroup);
    visitor.Field("Icon_Advideo", Icon_Advideo);
    visitor.Field("Icon_AdCloseBtn", Icon_AdCloseBtn);
    visitor.Field("Icon_AdCloseIcon", Icon_AdCloseIcon);
    visitor.Field("Icon_AdSourceText", Icon_AdSourceText);
    visitor.Field("Icon_AdTitle", Icon_AdTitle);
}

// Only the exact text "true" shows the view; other arguments, "True" and "1" included, hide it.
// Remaining methods fall through to the base class.
bool ADCanvasIconInfo::ReceiveMessage(std::string_view method, const std::string& argument) {
    if (method == "setIconShow") {
        setIconShow(argument == "true");
        return true;
    }
    return NativeAdView::ReceiveMessage(method, argument);
}

void ADCanvasIconInfo::Start() {
    auto click = [this] { clickNativeBtn(); };
    // This reference is to an image rather than an object, so it needs its own null test before
    // gameObject() is called.
    Wire(Icon_miniAdImage ? &Icon_miniAdImage->gameObject() : nullptr, click);
    Wire(Icon_AdImageGroup.get(), click);
    Wire(Icon_AdSmallGroup.get(), click);
    Wire(Icon_AdThreeGroup.get(), click);
    Wire(Icon_AdVideoGroup.get(), click);
    Wire(Icon_miniAdCloseIcon.get(), [this] { onNativeClose(); });
    Wire(Icon_AdCloseIcon.get(), [this] { onNativeClose(); });
    Wire(Icon_miniAdCloseBtn.get(), [this] { clickNativeCloseBg(); });
    Wire(Icon_AdCloseBtn.get(), [this] { clickNativeCloseBg(); });
    Wire(Icon_AdTextGroup.get(), [this] { clickNativeTextGroup(); });
}

void ADCanvasIconInfo::setIconShow(bool show) {
    if (Icon_NativeGroup) Icon_NativeGroup->SetActive(show);
}

NativeAdView::Groups ADCanvasIconInfo::groups() const {
    // The initialisers are positional and must follow the field order of Groups. The empty braces
    // hold the place of threeImages, which the loop below fills.
    Groups parts{Icon_AdImageGroup.get(), Icon_AdImage.get(),      Icon_AdSmallGroup.get(),
                 Icon_AdSmallImage.get(), Icon_AdThreeGroup.get(), {},
                 Icon_AdVideoGroup.get(), Icon_Advideo.get()};
    for (const auto& image : Icon_AdThreeImages) parts.threeImages.push_back(image.get());
    return parts;
}

// Icon_NativeGroup is left as it was: only the containers and creative groups go off here, and
// showNativeAD turns the outer group on again once there is an ad to show.
void ADCanvasIconInfo::infoNative() {
    for (const auto& group : {Icon_miniAD, Icon_NativeAd, Icon_AdImageGroup, Icon_AdSmallGroup,
                              Icon_AdThreeGroup, Icon_AdVideoGroup})
        if (group) group->SetActive(false);
    // Both flags start false for each message, so a setting of the previous ad cannot carry over.
    AdTextGroupBtn = false;
    AdCloseIconBtn = false;
    SetText(Icon_AdSourceText, "");
    SetText(Icon_AdTitle, "");
    std::vector<engine::ui::Image*> pictures = {Icon_miniAdImage.get(), Icon_Advideo.get(),
                                                Icon_AdImage.get(), Icon_AdSmallImage.get()};
    for (const auto& image : Icon_AdThreeImages) pictures.push_back(image.get());
    ForgetPictures(pictures);
}

// Example: a 200 x 100 rect with "right" 20 and "bottom" 30 gets anchor (1, 0) and position (-(100
// + 20), 50 + 30) = (-120, 80). Adding half the size leaves the given gap between the two edges
// when the pivot is at the rect's centre.
void ADCanvasIconInfo::positionAssay(engine::ui::RectTransform& rect,
                                     const ZorlIconAd& icon) const {
    const glm::vec2 half = rect.rect().size() * 0.5f;
    const float h = static_cast<float>(icon.horizontal_num);
    const float v = static_cast<float>(icon.vertical_num);
    glm::vec2 anchor{0.5f, 0.5f};
    // Any word other than the ones tested below, an empty one included, keeps the centre anchor on
    // that axis, and the number is then a signed offset from the centre.
    glm::vec2 position{h, v};
    if (icon.horizontal == "left") {
        anchor.x = 0.0f;
        position.x = half.x + h;
    } else if (icon.horizontal == "right") {
        anchor.x = 1.0f;
        position.x = -(half.x + h);
    }
    if (icon.vertical == "top") {
        anchor.y = 1.0f;
        position.y = -(half.y + v);
    } else if (icon.vertical == "bottom") {
        anchor.y = 0.0f;
        position.y = half.y + v;
    }
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    // The screen is in pixels and the position in layout units: compared as they are.
    const engine::ui::UiSystem* ui = engine::ui::Find(engine());
    // Without a UI system a 1920 x 1080 screen is assumed.
    const glm::vec2 screen = ui ? ui->screenSize() : glm::vec2(1920.0f, 1080.0f);
    // Limits the distance in both directions and keeps the sign: with a 1920 wide screen and a
    // half width of 100 the limit is 1820, so 2000 becomes 1820 and -2000 becomes -1820.
    auto clamp = [](float value, float limit) {
        return value > 0.0f ? std::min(value, limit) : std::max(value, -limit);
    };
    position.x = clamp(position.x, screen.x - half.x);
    position.y = clamp(position.y, screen.y - half.y);
    rect.anchoredPosition = position;
}

void ADCanvasIconInfo::showNativeAD(const std::string& json) {
    infoNative();
    std::string error;
    // Whether the full layout is used depends on the message itself.
    const std::optional<ZorlNaviteAdData> peek = ZorlNaviteAdData::FromJson(json, error);
    // A message that cannot be parsed leaves mini false and still goes to ReadMessage, whose empty
    // result ends the call.
    const bool mini = peek && peek->icon.type == 2;
    std::optional<ZorlNaviteAdData> data = ReadMessage(json, !mini);
    if (!data) return;
    // front() needs at least one entry, so this relies on ReadMessage returning data only when the
    // list is not empty. The reference points into data, which must stay alive to the end of the
    // method.
    const ZorlNaviteAdItem& item = data->adList.front();
    const std::string miniPicture =
        !item.icon.empty() ? item.icon
                           : (item.imgUrlList.empty() ? std::string() : item.imgUrlList.front());
    // Leaving here, before any text or placement, also means that the host gets no show report for
    // this ad.
    if (mini && miniPicture.empty()) {
        engine::Log::Warn("ADCanvasIconInfo: mini icon without any picture address; nothing shown");
        return;
    }
    SetText(Icon_AdSourceText, item.source);
    SetText(Icon_AdTitle, item.title);
    // Both containers are placed whatever the mode, each by its own size.
    for (const auto& placed : {Icon_NativeAd, Icon_miniAD})
        if (placed)
            if (auto* rect = placed->GetComponent<engine::ui::RectTransform>())
                positionAssay(*rect, data->icon);
    engine::Log::Info("icon: " + ZorlNaviteAdData::ToJson(data->icon));
    if (mini) {
        ConfigureClose(Icon_miniAdCloseBtn.get(), data->config);
        LoadPicture(miniPicture, Icon_miniAdImage.get());
        if (Icon_miniAD) Icon_miniAD->SetActive(true);
    } else {
        ConfigureClose(Icon_AdCloseBtn.get(), data->config);
        // If no layout could be drawn, the container stays off, adId keeps its old value and
        // nothing is reported.
        if (!ShowLayout(item)) return;
        if (Icon_NativeAd) Icon_NativeAd->SetActive(true);
    }
    if (Icon_NativeGroup) Icon_NativeGroup->SetActive(true);
    // Set before Report, because the reports carry the ad's id.
    adId = item.adId;
    Report("reportAdShow");
}
