/*
 * Feeds channel records as JSON text through the test host and checks how the receiver parses
 * them, stores them and passes them to waiting callbacks. A test registers a callback with a
 * "onChannelInfo" request, the next frame delivers the text, and the oldest waiting callback gets
 * the record. The receiver keeps its values between messages, so several tests load the full
 * record first and then look at what a second message changes. The list parser is also tested
 * directly, without an engine.
 */
#include <optional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "game/host/ClientIdeSystem.h"

namespace {

// The fields of a channel record, for comparison.
struct Record {
    // The initial values here double as the expected defaults: AbsentKeysTakeTheirDefaults
    // compares an answer with a fresh Record.
    Channel channel = Channel::Null;
    Platform platform = Platform::Null;
    std::vector<bool> entrance;
    bool moreGames = false, ysclBtn = false, showMail = false, showAdIcon = false,
         showLogout = false, showExit = false, showSideCard = false;
    int safeSize = 0, AGE = 0;
    std::string mail, SCIauthor, SCInumber;
    bool operator==(const Record&) const = default;
};

// The values are matched to Record's members by position, so both orders must change together; two
// swapped bools would still compile. The entrance list is copied out of its shared pointer, which
// must not be null.
Record Of(const ChannelObj& o) {
    return {o.initChannel, o.platform,   *o.entranceArr, o.moreGames, o.ysclBtn,
            o.showMail,    o.showAdIcon, o.showLogout,   o.showExit,  o.showSideCard,
            o.safeSize,    o.AGE,        o.mail,         o.SCIauthor, o.SCInumber};
}

class ChannelMessage : public BridgeFixture {
protected:
    ChannelMessage() { receiver_ = CreateReceiver(); }
    /// Requests one record, answers with `info` and returns what arrived (nothing when unanswered).
    std::optional<Record> Ask(const std::string& info) {
        std::optional<Record> got;
        ClientIdeSystem::Control(
            "onChannelInfo",
            ClientIdeSystem::ChannelCallback([&got](const ChannelObj& o) { got = Of(o); }));
        Answer("callChannel", info);
        // After a bad message the callback is still waiting and holds a reference to the local
        // variable got. Clearing the queue keeps a later answer from writing through that dangling
        // reference.
        receiver_->ActionCh.clear();
        return got;
    }
    ClientIdeMessage* receiver_ = nullptr;
};

// Every value differs from Record's default, so a field that is not read shows up in the
// comparison.
const char* kFull =
    R"({"channelName":"oppo_rpk","mail":"help@brawn.city","moreGames":true,"ysclBtn":true,
  "showMail":true,"showAdIcon":true,"showExit":true,"showLogout":true,"platform":"WebGL","showSideCard":true,
  "safeSize":40,"entrance":"true_false_true","SCIauthor":"Brawn Studio","SCInumber":"2024SR0001","AGE":3})";

}  // namespace

TEST_F(ChannelMessage, AFullRecordSetsEveryField) {
    Record expected{Channel::oppo_rpk,
                    Platform::WebGL,
                    {true, false, true},
                    true,
                    true,
                    true,
                    true,
                    true,
                    true,
                    true,
                    40,
                    3,
                    "help@brawn.city",
                    "Brawn Studio",
                    "2024SR0001"};
    EXPECT_EQ(Ask(kFull), expected);
    // The number matters as well as the name, because a message may give the channel as the text
    // "14".
    EXPECT_EQ(static_cast<int>(receiver_->initChannel), 14);
    EXPECT_TRUE(IsOppoGroup(receiver_->initChannel));
}

TEST_F(ChannelMessage, AbsentKeysTakeTheirDefaults) {
    Ask(kFull);
    // A record that lacks a key resets that field instead of keeping the value from the full
    // record, so only safeSize differs from the defaults.
    Record expected;
    expected.safeSize = 40;
    EXPECT_EQ(Ask(R"({"safeSize":40})"), expected);
}

TEST_F(ChannelMessage, AnEmptyMessageKeepsTheValuesAndAnswersTheOldestOnly) {
    Ask(kFull);
    engine::LogCapture log;
    std::vector<int> answered;
    // Three requests wait together. Each captures its own index by value, so answered shows which
    // of them were served and in what order.
    for (int i = 0; i < 3; ++i)
        ClientIdeSystem::Control(
            "onChannelInfo", ClientIdeSystem::ChannelCallback([&answered, i](const ChannelObj& o) {
                answered.push_back(i);
                EXPECT_EQ(o.safeSize, 40);
                EXPECT_EQ(o.initChannel, Channel::oppo_rpk);
            }));
    // An empty text serves one request with the stored values and leaves the other two waiting;
    // the second empty text then serves request 1.
    Answer("callChannel", "");
    EXPECT_TRUE(log.HasLine("使用默认参数"));
    EXPECT_EQ(answered, (std::vector<int>{0}));
    EXPECT_EQ(receiver_->ActionCh.size(), 2u);
    Answer("callChannel", "");
    EXPECT_EQ(answered, (std::vector<int>{0, 1}));
}

TEST_F(ChannelMessage, NamesAndNumbersOfChannelsAndPlatforms) {
    struct Case {
        const char* json;
        Channel channel;
        Platform platform;
    };
    // Both fields take either a name or a number written as text: "14" is oppo_rpk and "2" is
    // WebGL. A missing key gives Null, the same as the name "Null".
    for (const Case c :
         {Case{R"({"channelName":"vivo"})", Channel::vivo, Platform::Null},
          Case{R"({"channelName":"14"})", Channel::oppo_rpk, Platform::Null},
          Case{R"({"channelName":"other","platform":"Ohter"})", Channel::other, Platform::Ohter},
          Case{R"({"platform":"2"})", Channel::Null, Platform::WebGL},
          Case{R"({"platform":"Null","channelName":"Null"})", Channel::Null, Platform::Null}}) {
        const std::optional<Record> got = Ask(c.json);
        ASSERT_TRUE(got) << c.json;
        EXPECT_EQ(got->channel, c.channel) << c.json;
        EXPECT_EQ(got->platform, c.platform) << c.json;
    }
}

// Wrong types, unknown names and texts that are no JSON object: an error, no
// answer, and the values of the last good message stay as they were.
TEST_F(ChannelMessage, ABadMessageAnswersNobodyAndChangesNothing) {
    Ask(kFull);
    // The near misses matter most: a bool or number in quotes, a fraction for an integer, a
    // channel number without quotes, and names in the wrong case. No round changes the stored
    // values, so the full record loaded once serves as the reference for all of them.
    for (const char* bad :
         {R"({"moreGames":"true"})", R"({"safeSize":40.5})", R"({"safeSize":"40"})",
          R"({"channelName":14})", R"({"channelName":"OPPO_RPK"})", R"({"channelName":"nokia"})",
          R"({"channelName":"27"})", R"({"platform":"webgl"})", R"({"entrance":[true]})",
          R"({"AGE":true})", R"({"mail":5})", "{", "[1,2]", "null", "just text"}) {
        engine::LogCapture log;
        EXPECT_FALSE(Ask(bad).has_value()) << bad;
        EXPECT_EQ(log.Count("callChannel: "), 1) << bad;
        EXPECT_EQ(receiver_->safeSize, 40) << bad;
        EXPECT_TRUE(receiver_->moreGames) << bad;
        EXPECT_EQ(receiver_->initChannel, Channel::oppo_rpk) << bad;
    }
}

TEST_F(ChannelMessage, UnknownKeysAreIgnored) {
    const std::optional<Record> got = Ask(R"({"safeSize":3,"favouriteColour":"teal"})");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->safeSize, 3);
}

TEST_F(ChannelMessage, TheEntranceListKeepsEveryPiece) {
    engine::LogCapture log;
    const std::optional<Record> got = Ask(R"({"entrance":"true__false"})");
    ASSERT_TRUE(got);
    // The text splits into "true", "" and "false". The empty piece cannot be read, so it is logged
    // and becomes false; dropping it would shift the later entries to other positions.
    EXPECT_EQ(got->entrance, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(log.Count("转换为布尔值"), 1);
    EXPECT_TRUE(log.HasLine("无法将字符串 '' 转换为布尔值"));
    EXPECT_EQ(*Operate()->entranceArr, (std::vector<bool>{true, false, false}));
}

TEST_F(ChannelMessage, RecordsShareTheOperateComponentsList) {
    std::vector<EntranceList> lists;
    auto keep = ClientIdeSystem::ChannelCallback(
        [&lists](const ChannelObj& o) { lists.push_back(o.entranceArr); });
    // An answer uses up its request, so the same callback has to be registered again for the
    // second record.
    ClientIdeSystem::Control("onChannelInfo", keep);
    Answer("callChannel", R"({"entrance":"true"})");
    EXPECT_EQ(lists.at(0).get(), Operate()->entranceArr.get());
    ClientIdeSystem::Control("onChannelInfo", keep);
    Answer("callChannel", R"({"entrance":"false_false"})");
    EXPECT_EQ(lists.at(1).get(), Operate()->entranceArr.get());
    // The second message gives the operate component a new list instead of rewriting the old one.
    // Otherwise this record, which shares the pointer, would now read false, false.
    EXPECT_EQ(*lists.at(0), (std::vector<bool>{true}));  // an earlier record keeps its list
}

TEST(StringToBoolList, PiecesAreReadIgnoringCaseAndSpace) {
    struct Case {
        const char* text;
        std::vector<bool> list;
        int errors;
    };
    // An empty text has no pieces, but a lone separator has two empty ones and so gives two
    // errors. Only "true" and "false" are read, after trimming and in either case; "yes" and "1"
    // count as errors and become false.
    const Case cases[] = {
        {"", {}, 0},
        {"true", {true}, 0},
        {" TRUE _False_true", {true, false, true}, 0},
        {"true__false", {true, false, false}, 1},
        {"yes_1_true", {false, false, true}, 2},
        {"_", {false, false}, 2},
    };
    engine::Log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(ClientIdeMessage::StringToBoolList(c.text, '_'), c.list) << '"' << c.text << '"';
        EXPECT_EQ(log.Count("转换为布尔值"), c.errors) << '"' << c.text << '"';
    }
}
