/*
 * Sends the desktop host the commands the game would send and checks what comes out on its two
 * sides. Answers return as messages to a game object, where a logging component stores them, and
 * visible effects go to a fake overlay that only notes them. A fixture gives each test its own
 * temporary folder and builds the host on first use, so a test can change the configuration before
 * that. The loader of the configuration file is tested apart, with the shipped file and with
 * broken ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/DesktopHost.h"
#include "engine/core/Engine.h"

namespace fs = std::filesystem;
using hosts::DesktopHost;
using hosts::DesktopHostConfig;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Stands in for the game's receiver: records every answer the host sends.
struct AnswerLog : engine::Component {
    ENGINE_COMPONENT(AnswerLog)
    std::vector<std::pair<std::string, std::string>> answers;
    // Returns true for each method name, so an unexpected answer lands in the log as well, where
    // the comparisons of whole lists will show it.
    bool ReceiveMessage(std::string_view method, const std::string& arg) override {
        answers.emplace_back(std::string(method), arg);
        return true;
    }
};

struct FakeOverlay final : hosts::DesktopOverlay {
    std::vector<std::string> shown;
    // Holds the host's callback. The fake plays nothing, so a test ends the video by calling this
    // with true for watched or false for closed.
    std::function<void(bool)> videoDone;
    void ShowRewardedVideo(const std::string& tag, float seconds,
                           std::function<void(bool)> done) override {
        // The cast drops the fraction of the seconds; the default configuration gives "video Coins
        // 3".
        shown.push_back("video " + tag + " " + std::to_string(int(seconds)));
        videoDone = std::move(done);
    }
    void ShowPlaceholder(const std::string& label) override {
        shown.push_back("placeholder " + label);
    }
    void Toast(const std::string& text) override { shown.push_back("toast " + text); }
    void Shake(float) override { shown.push_back("shake"); }
    void Quit() override { shown.push_back("quit"); }
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests of this fixture do not share files.
        // It is removed first in case an earlier run left it behind, which would make a shortcut
        // look installed.
        dir_ = fs::temp_directory_path() /
               ("brawn-desktop-host-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        config_.channel = {{"channelName", "test"}, {"safeSize", 40}};
        config_.shortcutsFile = (dir_ / "shortcuts.json").string();
        config_.privacyTextFile = (dir_ / "privacy.txt").string();
        // The object's name is the address the host's answers are sent to; under another name the
        // log would stay empty.
        log_ = engine_.CreateGameObject("ClientIdeMessage")->AddComponent<AnswerLog>();
    }
    void TearDown() override { fs::remove_all(dir_); }
    DesktopHost& Host() {
        // Built on the first call and kept after that. A change to config_ that must reach the
        // constructor has to come before this call, or after host_.reset().
        if (!host_) host_ = std::make_unique<DesktopHost>(engine_, config_, overlay_);
        return *host_;
    }
    std::vector<std::pair<std::string, std::string>> Answers() {
        // Runs one frame before reading, so answers that wait for the frame are in the log. The
        // result is the whole log since it was last cleared, not just the new entries.
        engine_.RunFrame(kFrame);
        return log_->answers;
    }

    fs::path dir_;
    engine::Engine engine_;
    DesktopHostConfig config_;
    FakeOverlay overlay_;
    AnswerLog* log_ = nullptr;
    // Declared last, so it is destroyed before the overlay, the configuration and the engine it
    // was built with.
    std::unique_ptr<DesktopHost> host_;
};
using AnswerList = std::vector<std::pair<std::string, std::string>>;
}  // namespace

TEST_F(DesktopHostTest, RewardedVideoAnswersWhenItEndsOrIsClosed) {
    Host().Send("TestADShowVideo", "Coins");
    EXPECT_EQ(overlay_.shown, (std::vector<std::string>{"video Coins 3"}));
    EXPECT_TRUE(Answers().empty());  // nothing until the video ends
    overlay_.videoDone(true);
    EXPECT_EQ(Answers(), (AnswerList{{"callMsg", "ok"}}));

    Host().Send("ADShowVideo", "Lucky bag rain");
    overlay_.videoDone(false);
    // The log still holds the "callMsg" of the first video, so only the last entry is looked at.
    EXPECT_EQ(Answers().back().first, "callFail");
}

// The second request never reaches the overlay. The single answer belongs to that request, as the
// first video is still running and has not answered.
TEST_F(DesktopHostTest, SecondVideoWhileOneRunsFails) {
    Host().Send("TestADShowVideo", "Coins");
    Host().Send("TestADShowVideo", "Brawns");
    EXPECT_EQ(overlay_.shown.size(), 1u);
    EXPECT_EQ(Answers(), (AnswerList{{"callFail", "a video is already playing"}}));
}

TEST_F(DesktopHostTest, ServicesAnswerInTheirFormats) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // host is asked for it.
    std::ofstream(config_.privacyTextFile) << "policy text";
    Host().Send("onChannelInfo", "");
    Host().Send("YinSiZhengCeVal", "");
    Host().Send("CustomizeImg", "2");
    Host().Send("onHasShortcutInstalled", "");
    Host().Send("onInstallShortcut", "");
    Host().Send("onHasShortcutInstalled", "");
    const AnswerList answers = Answers();
    // Six commands give six answers in the order they were sent, and the indexes below rely on
    // that.
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0].first, "callChannel");
    EXPECT_EQ(nlohmann::json::parse(answers[0].second)["safeSize"], 40);
    EXPECT_EQ(answers[1], (std::pair<std::string, std::string>{"callYSVal", "policy text"}));
    // No picture is configured for "2", so nothing follows the marker. The request is still
    // answered.
    EXPECT_EQ(answers[2], (std::pair<std::string, std::string>{"callImgArr", "2_Zorl_"}));
    EXPECT_EQ(answers[3], (std::pair<std::string, std::string>{"callBool", "false"}));
    EXPECT_EQ(answers[4], (std::pair<std::string, std::string>{"callBool", "true"}));
    // The same question was answered "false" two commands earlier; the install in between changed
    // it.
    EXPECT_EQ(answers[5], (std::pair<std::string, std::string>{"callBool", "true"}));  // remembered
}

TEST_F(DesktopHostTest, MissingPrivacyTextAnswersMinusOne) {
    Host().Send("YinSiZhengCeVal", "");
    EXPECT_EQ(Answers(), (AnswerList{{"callYSVal", "-1"}}));
}

TEST_F(DesktopHostTest, ConfiguredPictureIsSentAsBase64) {
    std::ofstream(dir_ / "start.png", std::ios::binary) << "PNG!";
    config_.customImages["1"] = (dir_ / "start.png").string();
    Host().Send("CustomizeImg", "1");
    // The answer is the requested key, the marker "_Zorl_" and the file's bytes in base64. The
    // four bytes of "PNG!" become eight characters, two of them padding.
    EXPECT_EQ(Answers(), (AnswerList{{"callImgArr", "1_Zorl_UE5HIQ=="}}));
}

// A chance of 0 must give no answers and a chance of 1 all 40. With 0.5 the count must lie
// strictly between; if each request is drawn on its own, none or all of 40 comes up about twice in
// 10^12 runs.
TEST_F(DesktopHostTest, OperateRequestsFollowTheConfiguredChance) {
    struct Case {
        float chance;
        bool expectSome, expectAll;
    };
    for (const Case c :
         {Case{0.0f, false, false}, Case{1.0f, true, true}, Case{0.5f, true, false}}) {
        config_.operateChance = c.chance;
        // Drops the host of the previous case, so the next Host() call builds one with the new
        // chance. The log is cleared too, or the old answers would be counted again.
        host_.reset();
        log_->answers.clear();
        for (int i = 0; i < 40; ++i) Host().Send("onReqOperate", "1");
        const AnswerList answers = Answers();
        EXPECT_EQ(!answers.empty(), c.expectSome) << c.chance;
        EXPECT_EQ(answers.size() == 40u, c.expectAll) << c.chance;
        for (const auto& [method, arg] : answers) {
            EXPECT_EQ(method, "callAcceptOperate");
            EXPECT_TRUE(arg == "Lucky bag rain" || arg == "Random props") << arg;
        }
    }
}

TEST_F(DesktopHostTest, PlacementsAlertsVibrationAndQuitReachTheOverlay) {
    Host().Send("ADShowNative", "106");
    Host().Send("TestADShowNative", "103");
    Host().Send("TestADInterstitial", "");
    Host().Send("ADShowAlert", "领取成功");
    Host().Send("onVibrateShort", "");
    Host().Send("ADShowQuit", "");
    // One list for all six commands fixes their order as well as their texts. The ADShow and
    // TestADShow forms of a native ad both end in a placeholder labelled with the number they were
    // given.
    EXPECT_EQ(overlay_.shown, (std::vector<std::string>{"placeholder Ad 106", "placeholder Ad 103",
                                                        "placeholder Interstitial ad",
                                                        "toast 领取成功", "shake", "quit"}));
}

TEST(DesktopHostConfig, ShippedConfigLoadsWithEveryChannelKey) {
    std::string error;
    const auto config = DesktopHostConfig::Load(BRAWN_DESKTOP_CONFIG, error);
    ASSERT_TRUE(config) << error;
    // A missing key is reported by name and the loop goes on, so one run lists all that are
    // absent.
    for (const char* key : {"channelName", "mail", "moreGames", "ysclBtn", "showMail", "showAdIcon",
                            "showLogout", "showExit", "showSideCard", "platform", "entrance",
                            "SCIauthor", "SCInumber", "AGE", "safeSize"})
        EXPECT_TRUE(config->channel.contains(key)) << key;
    EXPECT_TRUE(fs::exists(config->privacyTextFile)) << config->privacyTextFile;
}

TEST(DesktopHostConfig, MalformedConfigIsRefusedWithAReason) {
    const fs::path path = fs::temp_directory_path() / "brawn-bad-desktop-config.json";
    // Each text is paired with a piece of the message it must produce, so a refusal for some other
    // reason fails the test.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "parse"},
        {"[]", "not a JSON object"},
        {R"({"channel": 3})", "channel"},
        {R"({"operateChance": 2})", "operateChance"},
    };
    for (const auto& [text, fragment] : cases) {
        // Opening the file for writing empties it, so one path serves all cases.
        std::ofstream(path) << text;
        std::string error;
        EXPECT_FALSE(DesktopHostConfig::Load(path.string(), error)) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
    std::string error;
    // A file that does not exist is refused like a malformed one; the wording of that message is
    // left open.
    EXPECT_FALSE(DesktopHostConfig::Load("/nonexistent/config.json", error));
    fs::remove(path);
}

TEST_F(DesktopHostTest, SampleNativeAdsMakeTheCanvasThenSendANativeAndAMiniIconAd) {
    config_.samplePictureUrl = "http://127.0.0.1:9/sample.png";
    Host().SendSampleNativeAds();
    const AnswerList answers = Answers();
    ASSERT_EQ(answers.size(), 3u);
    // The canvas message has to come first, ahead of the two messages that carry ad data.
    EXPECT_EQ(answers[0], (std::pair<std::string, std::string>{"ADDetailsShow", ""}));
    EXPECT_EQ(answers[1].first, "callNaviteData");
    EXPECT_EQ(answers[2].first, "callIconNaviteData");
    // Both ads share one envelope: a code, a list with a single ad, the configured picture and an
    // id that is not empty. What differs between them is checked after the loop.
    for (size_t i : {1u, 2u}) {
        const nlohmann::json ad = nlohmann::json::parse(answers[i].second);
        EXPECT_EQ(ad["code"], 200);
        ASSERT_EQ(ad["adList"].size(), 1u);
        EXPECT_EQ(ad["adList"][0]["imgUrlList"],
                  nlohmann::json::array({"http://127.0.0.1:9/sample.png"}));
        EXPECT_FALSE(ad["adList"][0]["adId"].get<std::string>().empty());
    }
    EXPECT_EQ(nlohmann::json::parse(answers[1].second)["adList"][0]["creativeType"], 2);
    EXPECT_EQ(nlohmann::json::parse(answers[2].second)["icon"]["type"], 2);
}
