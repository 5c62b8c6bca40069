#pragma once
// ClientIdeMessage: the receiver of the host's answers. One per run, on the
// persistent object named "ClientIdeMessage" that every host addresses:
//
//   engine.SendMessage("ClientIdeMessage", "callMsg", "ok");   // any thread
//
// Answers are matched to waiting requests by kind: one slot for the rewarded
// video, queues (oldest first) for channel records, custom images, yes/no
// answers and ad parameters, one slot for the privacy text.
//
// Receiver methods and their arguments:
//   callMsg        non-empty text: the rewarded video succeeded (empty: ignored)
//   callFail       error text: the rewarded video failed
//   callChannel    "" or a JSON object: {"channelName":"oppo_rpk","mail":"a@b","moreGames":true,
//                  "ysclBtn":true,"showMail":true,"showAdIcon":true,"showExit":true,
//                  "showLogout":true,"platform":"Android","showSideCard":true,"safeSize":40,
//                  "entrance":"true_false_true","SCIauthor":"…","SCInumber":"…","AGE":3}
//   callImgArr     index "_Zorl_" Base64 PNG/JPEG ("2_Zorl_" asks for default picture 2)
//   callBool       "true" (exactly) or anything else
//   callYSVal      the privacy-policy text
//   callRpkAdInfo  JSON object of RpkADInfo
//   callAcceptOperate  "Lucky bag rain" or "Random props"
//   callSHowPP     "jump" or anything else
//   OpenPrivacyPolicy, hideNavite, hideIconNavite, ADDetailsShow, AgentVivoAd  (argument ignored)
//   SetAutoVideoAd whole seconds, e.g. "30"
//   abMask         ignored
//   callNaviteData, callIconNaviteData  JSON of the native ad
//   IconSetActive  "true" or anything else
//   AdjustCanvasScalers  "" or "1080_1920" (screen width and height in pixels)
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "game/host/ChannelObj.h"
#include "game/host/ClientIdeSystem.h"
#include "game/host/RpkADInfo.h"
#include "game/host/SpriteRef.h"

class ZoOperateFunction;

class ClientIdeMessage final : public engine::Component {
    ENGINE_COMPONENT(ClientIdeMessage)

public:
    /// The live receiver of the current engine, or nullptr.
    static ClientIdeMessage* Instance();

    // Waiting requests.
    ClientIdeSystem::BoolCallback Action;                     // the one rewarded-video result
    std::vector<ClientIdeSystem::SpriteCallback> ActionIMG;   // custom images, oldest first
    std::vector<ClientIdeSystem::ChannelCallback> ActionCh;   // channel records, oldest first
    std::vector<ClientIdeSystem::RpkAdCallback> ActionRpkAd;  // ad parameters, oldest first
    std::vector<ClientIdeSystem::BoolCallback> ActionBool;    // yes/no answers, oldest first
    ClientIdeSystem::StringCallback ActionString;             // the one privacy-text request
    ClientIdeSystem::PathsCallback ActionAb;                  // no command of the game fills it

    // The last channel values received.
    Channel initChannel = Channel::Null;
    std::string mail;
    int AGE = 0;
    std::string SCIauthor;
    std::string SCInumber;
    bool showMail = false;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showAdIcon = false;
    bool showLogout = false;
    bool showExit = false;
    bool showAdView = false;      // not set by the channel message, not read
    bool showAdIconView = false;  // not set by the channel message, not read
    bool showSideCard = false;
    Platform platform = Platform::Null;
    int safeSize = 0;  // layout pixels

    /// Reference resolution of the layouts, pixels (set with the scene; landscape 1920 x 1080).
    int width = 1920;
    int height = 1080;
    int lastWidth = 0;   // not read
    int lastHeight = 0;  // not read

    /// Orthographic size of the main camera captured at the last scene load (world units).
    static float OldorthographicSize();

    // ---- Receiver methods ----------------------------------------------------------
    void callMsg(const std::string& msg);
    void callFail(const std::string& error);
    void callChannel(const std::string& info);
    void callImgArr(const std::string& text);
    void callBool(const std::string& value);
    void callYSVal(const std::string& text);
    void callRpkAdInfo(const std::string& json);
    void callAcceptOperate(const std::string& type);
    void callSHowPP(const std::string& value);
    void OpenPrivacyPolicy(const std::string& ignored);
    void SetAutoVideoAd(const std::string& seconds);
    void abMask(const std::string& ignored);
    void callNaviteData(const std::string& json);
    void hideNavite(const std::string& ignored);
    void callIconNaviteData(const std::string& json);
    void hideIconNavite(const std::string& ignored);
    void IconSetActive(const std::string& value);
    void ADDetailsShow(const std::string& ignored);
    void AdjustCanvasScalers(const std::string& info);
    void AgentVivoAd(const std::string& ignored);

    /// A channel record of the current values (and the operate component's entrance list).
    ChannelObj MakeChannelObj() const;
    /// "true_false" -> true, false. Pieces are read ignoring case and surrounding
    /// white space; a piece that is no boolean logs an error and counts as false.
    static std::vector<bool> StringToBoolList(std::string_view text, char separator);
    /// A sprite of the whole picture (pivot at the centre) from Base64 PNG/JPEG text;
    /// nullptr when the text is not Base64 or the bytes are no picture.
    static SpriteRef ConvertFromBase64(const std::string& text);

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static const engine::MethodTable<ClientIdeMessage>& Methods();
    void ResetChannelValues();
    void OnSceneLoaded();
    void SetOldorthographicSize(float size);
    ZoOperateFunction* Operate() const;

    int sceneLoadedListener_ = 0;
};
