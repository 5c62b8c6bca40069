/*
 * Simulates a phone host for the game on a desktop machine. Send matches a command by its text and
 * then shows something through the overlay, answers from the configuration and the files it names,
 * or only logs. Replies leave through Answer as messages to one receiver object; the reply to an
 * accepted rewarded video waits for the overlay's callback, and videoShowing_ covers that gap.
 * ForceOperate and SendSampleNativeAds push messages the same way without a command from the game.
 */
#include "DesktopHost.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "game/framework/GameSetup.h"

namespace hosts {

namespace fs = std::filesystem;

namespace {
// An unreadable file and an empty one both come back as an empty string, which the callers treat
// as "nothing to offer". Binary mode keeps picture bytes free of newline translation.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Packs three bytes into a 24-bit group and writes it as four 6-bit characters, padding a short
// last group with '='. The single byte "A" (0x41) gives the group 0x410000, whose two top sextets
// are both 16, so the result is "QQ==". Empty input gives an empty string.
std::string EncodeBase64(const std::string& bytes) {
    static const char* const kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t comes before the shift because a plain char may be signed, and a
        // byte above 127 would otherwise spread ones over the upper bits of the group.
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[group & 63] : '=');
    }
    return out;
}
}  // namespace

// The engine and the overlay are held by reference and must outlive this host. The body works on
// config_, since the parameter has already been moved from.
DesktopHost::DesktopHost(engine::Engine& engine, DesktopHostConfig config, DesktopOverlay& overlay)
    : engine_(engine), config_(std::move(config)), overlay_(overlay) {
    if (config_.shortcutsFile.empty())
        config_.shortcutsFile =
            (fs::path(engine::FileSettingsStorage::DefaultPath(kGameStorageName)).parent_path() /
             "desktop-shortcuts.json")
                .string();
}

void DesktopHost::Answer(const std::string& method, const std::string& arg) {
    engine_.SendMessage(kReceiver, method, arg);
}

void DesktopHost::Send(const std::string& command, const std::string& param) {
    engine::Log::Info("desktop host: " + command + " \"" + param + "\"");
    if (command == "onChannelInfo") {
        Answer("callChannel", config_.channel.dump());
    } else if (command == "ADShowVideo" || command == "TestADShowVideo") {
        // A second request is refused at once and leaves the running video and its pending answer
        // alone.
        if (videoShowing_) {
            Answer("callFail", "a video is already playing");
            return;
        }
        // Set before the overlay is called, because the overlay may run the callback inside
        // ShowRewardedVideo, as it does when it refuses. Setting it afterwards would leave the
        // flag stuck at true and block later videos.
        videoShowing_ = true;
        overlay_.ShowRewardedVideo(param, config_.rewardedVideoSeconds, [this](bool finished) {
            // Cleared before answering, so that a new video requested in response to the answer is
            // not refused. The callback uses this host, which must therefore still exist when the
            // video ends.
            videoShowing_ = false;
            if (finished)
                Answer("callMsg", "ok");
            else
                Answer("callFail", "closed by the player");
        });
    } else if (command == "ADShowNative" || command == "TestADShowNative") {
        overlay_.ShowPlaceholder("Ad " + param);
    } else if (command == "TestADInterstitial") {
        overlay_.ShowPlaceholder("Interstitial ad");
    } else if (command == "ADShowAlert") {
        overlay_.Toast(param);
    } else if (command == "ADShowQuit") {
        overlay_.Quit();
    } else if (command == "onVibrateShort") {
        overlay_.Shake(0.15f);
    } else if (command == "onVibrateLong") {
        overlay_.Shake(0.4f);
    } else if (command == "onHasShortcutInstalled") {
        Answer("callBool", ShortcutInstalled() ? "true" : "false");
    } else if (command == "onInstallShortcut") {
        RememberShortcut();
        // Reads the file back instead of assuming that the write worked, so the game hears what is
        // really stored.
        Answer("callBool", ShortcutInstalled() ? "true" : "false");
    } else if (command == "YinSiZhengCeVal") {
        const std::string text = ReadWholeFile(config_.privacyTextFile);
        // The game gets "-1" when the text is missing or empty.
        Answer("callYSVal", text.empty() ? "-1" : text);
    } else if (command == "CustomizeImg") {
        AnswerCustomImage(param);
    } else if (command == "onReqOperate") {
        // The kind is drawn only after the first draw passes; otherwise the game gets no answer to
        // this request.
        if (engine_.random().Value() < config_.operateChance)
            ForceOperate(engine_.random().Range(0, 2) == 0 ? kLuckyBagRain : kRandomProps);
    } else if (command == "ADShowMoreExciting") {
        overlay_.Toast("More games: coming soon");
    } else if (command == "YinSiZhengCe") {
        overlay_.Toast("Privacy policy: see hosts/desktop/privacy.txt");
    } else if (command == "onLogout") {
        overlay_.Toast("Logged out");
    } else if (command == "onShowSideCardView") {
        overlay_.Toast("Side card: add Brawn City to your side bar");
    }
    // The rest (onReady, onEnterGame, showIconNavtive, native ad reports) need no answer.
}

void DesktopHost::ForceOperate(const std::string& kind) {
    Answer("callAcceptOperate", kind);
}

void DesktopHost::SendSampleNativeAds() {
    // The picture list and the config block are shared by both samples below, so a change here
    // affects the native ad and the icon ad alike.
    const nlohmann::json pictures = nlohmann::json::array({config_.samplePictureUrl});
    const nlohmann::json config = {
        {"closeBgBtn", false},  {"isTest", false},  {"isTextBtn", true}, {"closeBtnWidth", 90},
        {"closeBtnHeight", 90}, {"closePosX", -10}, {"closePosY", 10}};
    const nlohmann::json native = {
        {"code", 200},
        {"config", config},
        {"adList", nlohmann::json::array({{{"adId", "desktop-native-1"},
                                           {"title", "Brawn City Bus Tours: see every block"},
                                           {"source", "City Transit"},
                                           {"clickBtnTxt", "Open"},
                                           {"creativeType", 2},
                                           {"imgUrlList", pictures}}})}};
    const nlohmann::json icon = {{"code", 200},
                                 {"config", config},
                                 {"icon",
                                  {{"type", 2},
                                   {"horizontal", "right"},
                                   {"vertical", "top"},
                                   {"horizontal_num", 40},
                                   {"vertical_num", 220}}},
                                 {"adList", nlohmann::json::array({{{"adId", "desktop-icon-1"},
                                                                    {"title", "Gym Pass"},
                                                                    {"source", "Iron Gym"},
                                                                    {"icon", ""},
                                                                    {"creativeType", 5},
                                                                    {"imgUrlList", pictures}}})}};
    // This message has the game make the canvas for the native ad, so it must go out before the ad
    // data.
    Answer("ADDetailsShow", "");
    Answer("callNaviteData", native.dump());
    Answer("callIconNaviteData", icon.dump());
}

// An index without a configured picture and a picture file that can't be read end the same way:
// index "2" is then answered with "2_Zorl_" and nothing after it.
void DesktopHost::AnswerCustomImage(const std::string& index) {
    auto picture = config_.customImages.find(index);
    const std::string bytes =
        picture == config_.customImages.end() ? std::string() : ReadWholeFile(picture->second);
    // An empty data part asks the game for its own default picture of that index.
    Answer("callImgArr", index + "_Zorl_" + EncodeBase64(bytes));
}

bool DesktopHost::ShortcutInstalled() const {
    std::ifstream in(config_.shortcutsFile);
    if (!in) return false;
    try {
        // A missing key counts as not installed. Malformed JSON, a document that is not an object
        // and a value of the wrong type throw, and the handler below turns them into false too.
        return nlohmann::json::parse(in).value("installed", false);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

void DesktopHost::RememberShortcut() {
    std::error_code error;
    // The error code overload keeps a failed folder creation from throwing; the write below then
    // fails silently and ShortcutInstalled reports what is on disk.
    fs::create_directories(fs::path(config_.shortcutsFile).parent_path(), error);
    std::ofstream(config_.shortcutsFile) << nlohmann::json{{"installed", true}}.dump() << "\n";
}

}  // namespace hosts
