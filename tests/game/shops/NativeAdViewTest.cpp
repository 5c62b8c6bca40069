// The native ad views: layouts by creative type, the limits of a message,
// pictures, the close button's configuration, clicks and reports, the icon
// view's mini mode and placement, and Base64 pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTools.h"
#include "game/host/Base64Tool.h"

namespace {

// Feeds ad messages to the native view and the icon view and checks what follows from them. A test
// builds the message as JSON, hands it in through Native or Icon, and then looks at three places:
// the active objects, the commands the host received and the requests held by the fake http.
// Downloads stay pending until a test finishes them by index, which lets it choose failure,
// success or a late arrival. Clearing the host first keeps earlier commands out of the counts.
// Host messages sent through Answer are given a frame or more before their effect is checked.
constexpr const char* kUrl = "http://127.0.0.1:1/a.png";

// The downloads field is the number of requests, not of addresses: one address is expected to give
// 2 requests, and the three-picture row gives 7 for three.
struct LayoutCase {
    const char* name;
    int creativeType;
    const char* urls;   // imgUrlList as JSON
    bool shown;         // the ad is up and "reportAdShow" went out
    const char* group;  // the picture group shown, or ""
    int downloads;
};

class NativeAdLayouts : public AdWorld, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(NativeAdLayouts, CreativeTypePicksTheLayoutAndWhetherTheAdShows) {
    const LayoutCase& c = GetParam();
    ASSERT_NE(native, nullptr);
    // Drops whatever the host received during setup, so that the count of "reportAdShow" below
    // starts from zero.
    host->Clear();
    Native(Message(c.creativeType, c.urls));

    EXPECT_EQ(native->NativeAd->activeSelf(), c.shown);
    EXPECT_EQ(host->Count("reportAdShow"), c.shown ? 1 : 0);
    if (c.shown) {
        EXPECT_TRUE(host->Sent("reportAdShow", "ad7"));
        EXPECT_EQ(native->AdTitle->text, "Ride the bus");
        EXPECT_EQ(native->AdSourceText->text, "City Transit");
        EXPECT_EQ(native->AdBtnText->text, "Open");
    }
    const std::vector<std::pair<std::string, engine::GameObject*>> groups = {
        {"AdImageGroup", native->AdImageGroup.get()},
        {"AdSmallGroup", native->AdSmallGroup.get()},
        {"AdThreeGroup", native->AdThreeGroup.get()},
        {"AdVideoGroup", native->AdVideoGroup.get()}};
    // The comparison is by content, and an empty group name equals none of the four, so text-only
    // and refused ads require all groups to be down.
    for (const auto& [name, group] : groups)
        EXPECT_EQ(group->activeSelf(), name == c.group) << name;
    EXPECT_EQ(static_cast<int>(http->requests.size()), c.downloads);
    // The view's own counter has to agree with the requests that really went out.
    EXPECT_EQ(native->downloadCount(), c.downloads);
    // An ad that was not shown must not leave its id behind, as later clicks and closes report
    // that id.
    EXPECT_EQ(native->shownAdId(), c.shown ? "ad7" : "");
    // No request may go out without the size cap and a positive time limit, whichever picture it
    // is for.
    for (const auto& request : http->requests) {
        EXPECT_EQ(request.maxBytes, NativeAdView::kMaxPictureBytes);
        EXPECT_GT(request.timeoutSeconds, 0.0);
    }
}

// Layouts differ in what a missing address means. Big picture (2) and video (106) refuse to show,
// while small picture (7) falls back to texts and is still reported. A type without a layout of
// its own, such as 42, is treated as texts too.
INSTANTIATE_TEST_SUITE_P(
    Types, NativeAdLayouts,
    ::testing::Values(
        LayoutCase{"BigPicture", 2, R"(["http://127.0.0.1:1/a.png"])", true, "AdImageGroup", 2},
        LayoutCase{"BigPictureWithoutAddress", 2, R"([""])", false, "", 0},
        LayoutCase{"SmallPicture", 107, R"(["http://127.0.0.1:1/a.png"])", true, "AdSmallGroup", 2},
        LayoutCase{"SmallPictureWithoutAddressIsTexts", 7, R"([""])", true, "", 0},
        LayoutCase{"VideoCover", 9, R"(["http://127.0.0.1:1/a.png"])", true, "AdVideoGroup", 2},
        LayoutCase{"VideoWithoutAddress", 106, R"([""])", false, "", 0},
        LayoutCase{"ThreePictures", 8, R"(["http://h/1.png","http://h/2.png","http://h/3.png"])",
                   true, "AdThreeGroup", 7},
        LayoutCase{"TextsOnly", 105, "[]", true, "", 0},
        LayoutCase{"UnknownTypeIsTexts", 42, "[]", true, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Separates two kinds of refusal. A message that reaches the view takes the previous ad down even
// if it is rejected there; one that is stopped earlier leaves the previous ad untouched.
struct LimitCase {
    const char* name;
    const char* message;
    const char* logged;       // a fragment of the log line saying why; "" for none
    bool viewTouched = true;  // false: the receiver refuses it and the last ad stays up
};

class NativeAdLimits : public AdWorld, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(NativeAdLimits, AMessageBreakingTheLimitsShowsAndReportsNothing) {
    const LimitCase& c = GetParam();
    // Without an ad already up, the check on NativeAd below could not tell a view that was reset
    // from one that was never touched.
    Native(Message(5, "[]"));  // an ad is up
    ASSERT_TRUE(native->NativeAd->activeSelf());
    host->Clear();
    engine::LogCapture log;
    Native(c.message);
    // For "NotJson" viewTouched is false, so the old ad must still be active; in the other rows it
    // must be hidden.
    EXPECT_EQ(native->NativeAd->activeSelf(), !c.viewTouched);
    EXPECT_TRUE(host->commands().empty());
    EXPECT_TRUE(http->requests.empty());
    // An empty fragment skips the log check, so the row for a code other than 200 makes no demand
    // on the log.
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

// The rows go from well-formed but unusable to unreadable. Four addresses for three images are
// refused as a whole, not cut down to three, and a code given as the string "200" counts as
// malformed because its type is wrong.
INSTANTIATE_TEST_SUITE_P(
    Messages, NativeAdLimits,
    ::testing::Values(
        LimitCase{"NoAd", R"({"code":200,"adList":[]})", "without any ad"},
        LimitCase{"PictureLayoutWithoutAddress",
                  R"({"code":200,"adList":[{"adId":"x","creativeType":3}]})",
                  "without a picture address"},
        LimitCase{"MoreThreePicturesThanImages",
                  R"({"code":200,"adList":[{"adId":"x","creativeType":108,)"
                  R"("imgUrlList":["http://h/1","http://h/2","http://h/3","http://h/4"]}]})",
                  "4 three-picture addresses for 3 images"},
        LimitCase{"WrongKindOfValue", R"({"code":"200","adList":[{"adId":"x"}]})", "malformed"},
        LimitCase{"NotJson", "{\"code\":200,", "原生加载失败", false},
        LimitCase{"CodeNot200", R"({"code":500,"adList":[{"adId":"x","creativeType":5}]})", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdWorld, PicturesArriveInTheirImageAndFailuresAreLogged) {
    Native(Message(2, std::string("[\"") + kUrl + "\"]"));
    // One address gives two requests; failing the first and completing the second shows that a
    // failure does not stop the other. Indexes stay the same after a request has finished.
    ASSERT_EQ(http->requests.size(), 2u);
    EXPECT_EQ(http->requests[0].url, kUrl);
    engine::LogCapture log;
    http->Finish(0, FakeHttp::Failure(404, "HTTP 404"));
    EXPECT_TRUE(log.HasLine("HTTP 404-----------------"));
    EXPECT_EQ(native->AdImage->sprite(), nullptr);
    EXPECT_TRUE(native->NativeAd->activeSelf());  // the ad stays up

    EXPECT_EQ(native->AdImage->color.a, 0.0f);  // no white box while there is no picture
    http->Finish(1, FakeHttp::Picture(6, 4));
    ASSERT_NE(native->AdImage->sprite(), nullptr);
    EXPECT_EQ(native->AdImage->sprite()->size(), glm::vec2(6.0f, 4.0f));
    // Full white at full alpha draws the picture untinted and undoes the transparency kept while
    // the image was empty.
    EXPECT_EQ(native->AdImage->color, glm::vec4(1.0f));
    EXPECT_TRUE(log.Contains("图片加载完成"));
}

TEST_F(AdWorld, APictureArrivingAfterTheAdClosedIsDropped) {
    Native(Message(7, std::string("[\"") + kUrl + "\"]"));
    ASSERT_EQ(http->requests.size(), 2u);
    // The close has to be handled before the download finishes, hence the frame in between; the
    // order of these steps is the whole point of the test.
    host->Answer("hideNavite", "");
    Frames(1);
    http->Finish(0, FakeHttp::Picture(4, 4));
    EXPECT_EQ(native->AdSmallImage->sprite(), nullptr);
    EXPECT_FALSE(native->NativeAd->activeSelf());
    EXPECT_EQ(host->Count("reportAdclose"), 0);  // the host's close is not reported
}

// The expected position is in anchored coordinates, where y has the opposite sign to closePosY
// while x is taken over unchanged: 50 becomes -50 and -8 becomes 8.
struct CloseCase {
    const char* name;
    const char* config;
    glm::vec2 size;
    glm::vec2 position;
    float alpha;
};

class NativeAdClose : public AdWorld, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(NativeAdClose, TheConfigurationSizesPlacesAndColoursTheCloseButton) {
    const CloseCase& c = GetParam();
    Native(Message(5, "[]", c.config));
    auto* rect = native->AdCloseBtn->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->sizeDelta, c.size);
    EXPECT_EQ(rect->anchoredPosition, c.position);
    // Only alpha differs between the two rows: 120 when isTest is true, 0 when it is false.
    EXPECT_EQ(native->AdCloseBtn->GetComponent<engine::ui::Image>()->color,
              glm::vec4(0.0f, 255.0f, 34.0f, c.alpha));
}

INSTANTIATE_TEST_SUITE_P(
    Configs, NativeAdClose,
    ::testing::Values(
        CloseCase{
            "Test",
            R"({"isTest":true,"closeBtnWidth":70,"closeBtnHeight":40,"closePosX":-12,"closePosY":50})",
            {70, 40},
            {-12, -50},
            120.0f},
        CloseCase{
            "Live",
            R"({"isTest":false,"closeBtnWidth":30,"closeBtnHeight":30,"closePosX":5,"closePosY":-8})",
            {30, 30},
            {5, 8},
            0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
    const char* name;
    const char* config;
    bool backgroundIsClick;
    bool textIsClick;
};

class NativeAdClicks : public AdWorld, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(NativeAdClicks, BackgroundAndTextCountAsClicksOnlyWhenConfigured) {
    const ClickCase& c = GetParam();
    Native(Message(5, "[]", c.config));
    host->Clear();
    engine::LogCapture log;
    native->clickNativeCloseBg();
    EXPECT_TRUE(log.HasLine("点击关闭"));
    EXPECT_EQ(host->Count("reportAdClick"), c.backgroundIsClick ? 1 : 0);
    native->clickNativeTextGroup();
    EXPECT_TRUE(log.HasLine("点击文字"));
    // The host is not cleared between the two clicks, so this count includes the report of the
    // background click.
    EXPECT_EQ(host->Count("reportAdClick"),
              (c.backgroundIsClick ? 1 : 0) + (c.textIsClick ? 1 : 0));
    EXPECT_TRUE(native->NativeAd->activeSelf());  // clicks change nothing on the screen
}

// The second and third rows leave one flag out and expect no click for it, so a missing flag has
// to read as false.
INSTANTIATE_TEST_SUITE_P(
    Flags, NativeAdClicks,
    ::testing::Values(ClickCase{"Neither", R"({"closeBgBtn":false,"isTextBtn":false})", false,
                                false},
                      ClickCase{"Background", R"({"closeBgBtn":true})", true, false},
                      ClickCase{"Text", R"({"isTextBtn":true})", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdWorld, ThePlayersButtonsReportAndTheCloseHidesTheAd) {
    Native(Message(5, "[]"));
    host->Clear();
    // Tapping by path also covers that the button can be reached and is wired to its handler,
    // which a direct call would not show.
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "AdCanvas/AdBtn").reached);
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "AdCanvas/AdCloseIcon").reached);
    Frames(1);
    EXPECT_FALSE(native->NativeAd->activeSelf());
    EXPECT_EQ(native->shownAdId(), "ad7");  // kept through the reset
    native->clickNativeBtn();  // a click after the close reports the last ad
    // The exact list fixes both order and meaning: AdBtn starts the download, the close icon
    // reports the close, and "reportAdClick" comes from the direct call alone.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"startDownload ad7", "reportAdclose ad7",
                                                "reportAdClick ad7"}));
}

TEST_F(AdWorld, WithoutAnAdShownClicksOnlyLogAndTheCloseIsStillReported) {
    host->Clear();
    engine::LogCapture log;
    native->clickNativeBtn();
    native->onNativeDownload();
    native->onNativeClose();
    EXPECT_TRUE(log.HasLine("点击广告"));
    EXPECT_TRUE(log.HasLine("点击下载按钮"));
    EXPECT_TRUE(log.HasLine("关闭广告"));
    // The id is empty because no ad was shown, which leaves the space after the command name.
    // Click and download send nothing in this state.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"reportAdclose "}));
}

TEST_F(AdWorld, TheNativeCanvasFitsTheScreensOrientation) {
    auto* scaler = native->gameObject().GetComponent<engine::ui::CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1024.0f, 576.0f));
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);

    // The screen is turned before the host asks for the details view, since the new view is
    // expected to fit the orientation it finds.
    engine::ui::Find(engine)->SetScreenSize({720.0f, 1280.0f});
    host->Answer("ADDetailsShow", "");
    Frames(2);
    std::vector<ADCanvasInfo*> views;
    // The first view still exists, so it is left out by pointer to find the one the host's message
    // added.
    for (auto* view : engine.FindObjectsOfType<ADCanvasInfo>(true))
        if (view != native) views.push_back(view);
    ASSERT_EQ(views.size(), 1u);
    auto* portrait = views[0]->gameObject().GetComponent<engine::ui::CanvasScaler>();
    EXPECT_EQ(portrait->referenceResolution, glm::vec2(576.0f, 1024.0f));
    EXPECT_EQ(portrait->matchWidthOrHeight, 0.0f);
}

// ---- Icon view ---------------------------------------------------------------------

TEST_F(AdWorld, MiniIconWithoutItsOwnAddressTakesTheFirstPicture) {
    ASSERT_NE(icon, nullptr);
    // Type 2 in the icon record selects the mini icon, type 1 the full ad. The last argument is
    // the icon's own address; being empty, it makes the first entry of the picture list step in.
    Icon(Message(2, R"(["http://127.0.0.1:1/first.png"])", "{}", R"({"type":2})", ""));
    ASSERT_EQ(http->requests.size(), 2u);
    EXPECT_EQ(http->requests[0].url, "http://127.0.0.1:1/first.png");
    EXPECT_TRUE(icon->Icon_miniAD->activeSelf());
    EXPECT_FALSE(icon->Icon_NativeAd->activeSelf());
    EXPECT_TRUE(icon->Icon_NativeGroup->activeSelf());
    EXPECT_EQ(Sent().back(), "icon_reportAdShow ad7");

    http->Finish(0, FakeHttp::Picture(8, 8));
    EXPECT_NE(icon->Icon_miniAdImage->sprite(), nullptr);
    ASSERT_TRUE(engine::ui::tools::TapByPath(engine, "AdIconCanvas/Icon_miniAdCloseIcon").reached);
    Frames(1);
    EXPECT_FALSE(icon->Icon_NativeGroup->activeSelf());
    // The picture is dropped on close, so the next mini icon cannot start out with the previous
    // one.
    EXPECT_EQ(icon->Icon_miniAdImage->sprite(), nullptr);
    EXPECT_EQ(Sent().back(), "icon_reportAdclose ad7");
}

TEST_F(AdWorld, MiniIconPrefersItsOwnAddressAndNeedsOne) {
    Icon(Message(2, R"(["http://h/first.png"])", "{}", R"({"type":2})", "http://h/icon.png"));
    ASSERT_FALSE(http->requests.empty());
    // Even with a usable picture list, the first request must be for the icon's own address.
    EXPECT_EQ(http->requests[0].url, "http://h/icon.png");

    host->Clear();
    engine::LogCapture log;
    // With neither address there is nothing to draw, so the icon stays hidden and no show is
    // reported.
    Icon(Message(5, "[]", "{}", R"({"type":2})", ""));
    EXPECT_TRUE(host->commands().empty());
    EXPECT_FALSE(icon->Icon_miniAD->activeSelf());
    EXPECT_TRUE(log.Contains("mini icon without any picture address"));
}

TEST_F(AdWorld, FullIconAdUsesTheCreativeLayout) {
    Icon(Message(7, R"([""])", "{}", R"({"type":1})"));
    EXPECT_TRUE(icon->Icon_NativeAd->activeSelf());
    EXPECT_FALSE(icon->Icon_AdSmallGroup->activeSelf());
    EXPECT_EQ(icon->Icon_AdTitle->text, "Ride the bus");
    EXPECT_EQ(Sent().back(), "icon_reportAdShow ad7");

    host->Clear();
    // The previous ad is still up at this point. A big picture without an address must take it
    // down and report nothing, whereas the small picture above fell back to texts.
    Icon(Message(2, R"([""])", "{}", R"({"type":1})"));
    EXPECT_FALSE(icon->Icon_NativeAd->activeSelf());
    EXPECT_TRUE(host->commands().empty());
}

TEST_F(AdWorld, HostShowsAndHidesTheIconView) {
    Icon(Message(5, "[]", "{}", R"({"type":1})"));
    host->Answer("IconSetActive", "false");
    Frames(1);
    EXPECT_FALSE(icon->Icon_NativeGroup->activeSelf());
    host->Answer("IconSetActive", "true");
    Frames(1);
    EXPECT_TRUE(icon->Icon_NativeGroup->activeSelf());
    host->Answer("hideIconNavite", "");
    Frames(1);
    EXPECT_FALSE(icon->Icon_NativeGroup->activeSelf());
    // Hiding by the host is not a player's close, so it must not be reported, unlike the tap on
    // the mini icon's close button.
    EXPECT_EQ(host->Count("icon_reportAdclose"), 0);
}

struct PlaceCase {
    const char* name;
    const char* horizontal;
    const char* vertical;
    int h, v;
    glm::vec2 anchor;
    glm::vec2 position;
};

class IconPlacement : public AdWorld, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(IconPlacement, TheIconRecordAnchorsAndPlacesTheRectangle) {
    const PlaceCase& c = GetParam();
    engine::GameObject* object = engine.CreateGameObject("probe", &icon->gameObject());
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    // The size matters to the expected positions: its halves, 50 and 30, are added to the
    // distances from an edge.
    rect->sizeDelta = {100.0f, 60.0f};
    ZorlIconAd record;
    record.horizontal = c.horizontal;
    record.vertical = c.vertical;
    record.horizontal_num = c.h;
    record.vertical_num = c.v;
    // A distance is measured from the named edge to the near side of the rectangle. For right 20
    // and bottom 30 the centre lies at -(20 + 50) = -70 and 30 + 30 = 60. A centred axis takes the
    // number as it is. Clamping gives 1920 - 50 = 1870 and 1080 - 30 = 1050.
    icon->positionAssay(*rect, record);
    EXPECT_EQ(rect->anchorMin, c.anchor);
    EXPECT_EQ(rect->anchorMax, c.anchor);
    EXPECT_EQ(rect->anchoredPosition, c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Records, IconPlacement,
    ::testing::Values(PlaceCase{"RightBottom", "right", "bottom", 20, 30, {1, 0}, {-70, 60}},
                      PlaceCase{"LeftTop", "left", "top", 10, 5, {0, 1}, {60, -35}},
                      PlaceCase{"Centre", "middle", "", -15, 25, {0.5f, 0.5f}, {-15, 25}},
                      // The 1920 x 1080 screen keeps the position within ±(size − half).
                      PlaceCase{"ClampedRight", "left", "", 5000, 0, {0, 0.5f}, {1870, 0}},
                      PlaceCase{"ClampedDown", "", "top", 0, 4000, {0.5f, 1}, {0, -1050}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Base64 pictures ----------------------------------------------------------------

TEST(Base64Tool, DecodesAPictureAtItsOwnSize) {
    // A 1 x 1 PNG.
    const char* png =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5Erk"
        "Jggg==";
    // The picture's own 1 x 1 size is expected although 64 x 64 is passed in.
    SpriteRef sprite = Base64Tool::Base64ToSprite(png, 64, 64);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), glm::vec2(1.0f, 1.0f));
}

TEST(Base64Tool, TextWithoutBytesLogsTheFailure) {
    for (const char* text : {"", "not base64!"}) {
        engine::LogCapture log;
        EXPECT_EQ(Base64Tool::Base64ToSprite(text, 8, 8), nullptr) << text;
        EXPECT_TRUE(log.HasLine("转换失败!")) << text;
    }
    engine::LogCapture log;
    // "AAAA" is valid Base64 for three bytes, so decoding succeeds and only making the picture
    // fails. The result is null as before, but without the log line, which is kept for text that
    // yields no bytes.
    EXPECT_EQ(Base64Tool::Base64ToSprite("AAAA", 8, 8), nullptr);  // bytes, but no picture
    EXPECT_FALSE(log.HasLine("转换失败!"));
}

}  // namespace
