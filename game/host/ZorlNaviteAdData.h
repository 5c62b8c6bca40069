#pragma once
// The native-ad message the host sends with callNaviteData / callIconNaviteData:
//
//   {"code":200,
//    "adList":[{"adId":"a1","title":"…","source":"…","icon":"https://…/i.png",
//               "imgUrlList":["https://…/big.jpg"],"clickBtnTxt":"Open","creativeType":2}],
//    "config":{"closeBgBtn":false,"isTest":false,"isTextBtn":true,"closeBtnWidth":60,
//              "closeBtnHeight":60,"closePosX":-30,"closePosY":30},
//    "icon":{"type":2,"horizontal":"right","vertical":"bottom","horizontal_num":20,
//            "vertical_num":30}}
//
// Absent keys keep the zero values below and unknown keys are ignored; a key
// present with a value of the wrong kind makes the whole message malformed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ZorlNaviteAdItem {
    std::string adId;  // sent with every report
    std::string title;
    std::string desc;  // not used
    std::string source;
    std::string icon;                       // picture address of the icon view's mini mode
    std::vector<std::string> imgUrlList;    // picture addresses; the first serves most layouts
    std::vector<std::string> videoUrlList;  // not used
    std::vector<std::string> videoRatio;    // not used
    std::string logoUrl;                    // not used
    std::string clickBtnTxt;                // the action button's label
    int creativeType = 0;                   // which layout (see NativeAdView)
    int interactionType = 0;                // not used
};

struct ZorlADConfig {
    bool closeBgBtn = false;  // a click on the close button's background is an ad click
    bool isTest = false;      // the close button's hit area is visible
    bool isTextBtn = false;   // a click on the text group is an ad click
    int closeBtnWidth = 0;    // layout units
    int closeBtnHeight = 0;   // layout units
    int closePosX = 0;        // anchored at (closePosX, -closePosY): closePosY counts downwards
    int closePosY = 0;
};

struct ZorlIconAd {
    int type = 0;            // 2: the small floating icon (mini mode); else the full icon layout
    std::string horizontal;  // "left", "right", anything else: centre
    std::string vertical;    // "top", "bottom", anything else: middle
    int horizontal_num = 0;  // distance from the chosen edge, or offset from the centre
    int vertical_num = 0;
};

/// Part of the same message family; nothing reads it.
struct ZorlAdType {
    std::string param;
    int type = 0;
};

struct ZorlNaviteAdData {
    std::vector<ZorlNaviteAdItem> adList;  // only the first is shown
    int code = 0;                          // 200: valid; anything else shows nothing
    ZorlADConfig config;
    ZorlIconAd icon;  // icon view only

    /// The message, or nothing with `error` saying what is malformed.
    static std::optional<ZorlNaviteAdData> FromJson(std::string_view json, std::string& error);
    /// The configuration and the icon record as JSON, for the log.
    static std::string ToJson(const ZorlADConfig& config);
    static std::string ToJson(const ZorlIconAd& icon);
};
