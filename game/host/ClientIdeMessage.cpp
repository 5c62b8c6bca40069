/*
 * Receives the host's answers by method name and passes each to whoever waits for it.
 * ReceiveMessage looks the name up in the Methods table; the method then completes a callback held
 * in a slot or at the front of a queue, or forwards the message to another component or operation.
 * Channel answers also update the stored values from which MakeChannelObj builds records. One
 * instance per engine holds the role: Awake claims it and OnDestroy gives it up. A callback is
 * taken out of its slot or queue before it runs, so it can file a new request without losing it.
 */
#include "game/host/ClientIdeMessage.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/host/Base64.h"
#include "game/host/ChannelMessage.h"
#include "game/host/DecimalText.h"
#include "game/host/ZoADMask.h"
#include "game/host/ZoAutomaticPollingAd.h"
#include "game/host/ZoOperateFunction.h"
#include "game/host/ZoPrivacyPolicy.h"

namespace {

// What the receiver class shares across its instances, kept per engine run.
struct ReceiverClassState {
    engine::Ref<ClientIdeMessage> instance;
    float OldorthographicSize = 0.0f;
};

// Readers pass `create` as false, so a mere query leaves no state behind; Awake and the setter
// pass true. The returned pointer is valid only while the engine holds the state given to Provide.
ReceiverClassState* ClassStateOf(engine::Engine& engine, bool create) {
    if (auto* state = engine.Service<ReceiverClassState>()) return state;
    if (!create) return nullptr;
    auto state = std::make_shared<ReceiverClassState>();
    engine.Provide(state);
    return state.get();
}

// Gives nullptr when no engine is current, which lets the static getters answer nullptr and 0
// instead of failing.
ReceiverClassState* CurrentClassState() {
    return engine::Engine::HasCurrent() ? ClassStateOf(engine::Engine::Current(), false) : nullptr;
}

// The result is a view into the caller's text, so it must not outlive it. The casts matter because
// std::isspace is undefined for negative values, which non-ASCII bytes are where char is signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first component in the world (inactive objects included) whose class has `typeName`.
engine::Component* FindComponentNamed(engine::Engine& engine, std::string_view typeName) {
    for (engine::Component* component : engine.FindObjectsOfType<engine::Component>(true))
        if (component->TypeName() == typeName) return component;
    return nullptr;
}

}  // namespace

// ---- Class-wide state ------------------------------------------------------------

ClientIdeMessage* ClientIdeMessage::Instance() {
    ReceiverClassState* state = CurrentClassState();
    return state ? state->instance.get() : nullptr;
}

float ClientIdeMessage::OldorthographicSize() {
    ReceiverClassState* state = CurrentClassState();
    return state ? state->OldorthographicSize : 0.0f;
}

void ClientIdeMessage::SetOldorthographicSize(float size) {
    ClassStateOf(engine(), true)->OldorthographicSize = size;
}

// ---- Lifecycle -----------------------------------------------------------------

void ClientIdeMessage::Awake() {
    ReceiverClassState& state = *ClassStateOf(engine(), true);
    // A second receiver removes itself and returns before it creates children, resets values or
    // sends "onReady", so the first one keeps its waiting requests.
    if (state.instance && state.instance.get() != this) {
        engine::Log::Info("销毁自身");
        engine().Destroy(&gameObject());
        return;
    }
    engine::Log::Info("赋值自身instance");
    state.instance = this;
    engine().DontDestroyOnLoad(&gameObject());

    // The children are created before "onReady" goes out, because the handling of answers looks
    // for the operate component among them.
    if (engine::GameObject* view = engine().resources().LoadTemplate("Prefabs/DPrivacyPolicy"))
        engine().Instantiate(*view, &gameObject(), false);
    else
        engine::Log::Error("没有添加隐私政策UI!");
    if (engine::GameObject* operate = engine().resources().LoadTemplate("Prefabs/ZoOperate"))
        engine().Instantiate(*operate, &gameObject(), false);
    else
        engine::Log::Error("加载模板失败: Prefabs/ZoOperate");

    ResetChannelValues();
    // Sent last, so an answer that comes back at once finds the instance registered and the
    // channel values reset.
    ClientIdeSystem::Control("onReady");
}

void ClientIdeMessage::Start() {
    // Keeps a duplicate that still gets its Start from adding a listener.
    if (Instance() != this) return;
    // The listener captures `this`, so its id is kept for OnDestroy to remove it before the object
    // is gone.
    sceneLoadedListener_ =
        engine().sceneLoaded().Add([this](const std::string&, int) { OnSceneLoaded(); });
}

void ClientIdeMessage::OnDestroy() {
    if (sceneLoadedListener_ != 0) engine().sceneLoaded().Remove(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
    // Only the registered receiver clears the entry; the destruction of a duplicate must not
    // unregister the live one.
    if (ReceiverClassState* state = ClassStateOf(engine(), false);
        state && state->instance.get() == this)
        state->instance = nullptr;
}

// Leaves AGE, SCIauthor, SCInumber and the operate component's entrance list as they are.
void ClientIdeMessage::ResetChannelValues() {
    initChannel = Channel::Null;
    platform = Platform::Null;
    moreGames = ysclBtn = showMail = showAdIcon = showLogout = showExit = showSideCard = false;
    mail.clear();
    safeSize = 0;
}

// Searches anew on each call and gives nullptr when there is no such child, so callers have to
// test the result.
ZoOperateFunction* ClientIdeMessage::Operate() const {
    return gameObject().GetComponentInChildren<ZoOperateFunction>(true);
}

ChannelObj ClientIdeMessage::MakeChannelObj() const {
    ZoOperateFunction* operate = Operate();
    // Without an operate component the list is passed as null, which the ChannelObj constructor
    // turns into an empty one.
    return ChannelObj(initChannel, platform, operate ? operate->entranceArr : nullptr, moreGames,
                      ysclBtn, showMail, showAdIcon, showLogout, showExit, showSideCard, safeSize,
                      AGE, mail, SCIauthor, SCInumber);
}

// ---- Message table ---------------------------------------------------------------

const engine::MethodTable<ClientIdeMessage>& ClientIdeMessage::Methods() {
    // Built once, on the first call. The keys are the exact names the host sends; a new receiver
    // method cannot be reached by name until it is listed here.
    static const engine::MethodTable<ClientIdeMessage> table{
        {"callMsg", &ClientIdeMessage::callMsg},
        {"callFail", &ClientIdeMessage::callFail},
        {"callChannel", &ClientIdeMessage::callChannel},
        {"callImgArr", &ClientIdeMessage::callImgArr},
        {"callBool", &ClientIdeMessage::callBool},
        {"callYSVal", &ClientIdeMessage::callYSVal},
        {"callRpkAdInfo", &ClientIdeMessage::callRpkAdInfo},
        {"callAcceptOperate", &ClientIdeMessage::callAcceptOperate},
        {"callSHowPP", &ClientIdeMessage::callSHowPP},
        {"OpenPrivacyPolicy", &ClientIdeMessage::OpenPrivacyPolicy},
        {"SetAutoVideoAd", &ClientIdeMessage::SetAutoVideoAd},
        {"abMask", &ClientIdeMessage::abMask},
        {"callNaviteData", &ClientIdeMessage::callNaviteData},
        {"hideNavite", &ClientIdeMessage::hideNavite},
        {"callIconNaviteData", &ClientIdeMessage::callIconNaviteData},
        {"hideIconNavite", &ClientIdeMessage::hideIconNavite},
        {"IconSetActive", &ClientIdeMessage::IconSetActive},
        {"ADDetailsShow", &ClientIdeMessage::ADDetailsShow},
        {"AdjustCanvasScalers", &ClientIdeMessage::AdjustCanvasScalers},
        {"AgentVivoAd", &ClientIdeMessage::AgentVivoAd},
    };
    return table;
}

bool ClientIdeMessage::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void ClientIdeMessage::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("width", width);
    visitor.Field("height", height);
}

// ---- Rewarded video ----------------------------------------------------------------

void ClientIdeMessage::callMsg(const std::string& msg) {
    engine::Log::Info("接收成功");
    // Empty text leaves `Action` in place, so the request goes on waiting for a later callMsg or
    // callFail.
    if (msg.empty()) return;
    if (!Action) return;
    // The slot is emptied before the call. Clearing it afterwards would wipe out a new video
    // request made inside the callback.
    auto callback = std::exchange(Action, nullptr);
    callback(true);
}

void ClientIdeMessage::callFail(const std::string& error) {
    engine::Log::Info("err：" + error);
    if (!Action) return;
    auto callback = std::exchange(Action, nullptr);
    callback(false);
}

// ---- Queued answers -------------------------------------------------------------------

void ClientIdeMessage::callChannel(const std::string& info) {
    // Empty text keeps the current values and still answers the oldest request. Text that cannot
    // be read changes no values and answers nobody, so the request stays queued.
    if (info.empty()) {
        engine::Log::Info("使用默认参数");
    } else {
        // Read into a local first, so a message that fails halfway leaves the receiver's values
        // whole.
        ChannelMessage message;
        if (const std::string error = ChannelMessage::Read(info, message); !error.empty()) {
            engine::Log::Error("callChannel: " + error + ": " + info);
            return;
        }
        initChannel = message.channel;
        mail = message.mail;
        moreGames = message.moreGames;
        ysclBtn = message.ysclBtn;
        showMail = message.showMail;
        showAdIcon = message.showAdIcon;
        showExit = message.showExit;
        showLogout = message.showLogout;
        platform = message.platform;
        showSideCard = message.showSideCard;
        safeSize = message.safeSize;
        auto entrance =
            std::make_shared<std::vector<bool>>(StringToBoolList(message.entrance, '_'));
        // The list object is replaced, not edited: records handed out earlier keep the flags they
        // were built with.
        if (ZoOperateFunction* operate = Operate()) operate->entranceArr = std::move(entrance);
        SCIauthor = message.SCIauthor;
        SCInumber = message.SCInumber;
        AGE = message.AGE;
    }
    // One message answers one request; three waiting callbacks need three messages.
    if (ActionCh.empty()) return;
    auto callback = std::move(ActionCh.front());
    ActionCh.erase(ActionCh.begin());
    // An empty callback still uses up its place in the queue, which keeps later answers matched to
    // their requests.
    if (callback) callback(MakeChannelObj());
}

std::vector<bool> ClientIdeMessage::StringToBoolList(std::string_view text, char separator) {
    std::vector<bool> list;
    // Empty text means no entrances; without this test the loop would read one empty piece and add
    // a false.
    if (text.empty()) return list;
    size_t start = 0;
    while (true) {
        // For "true_ False" the pieces are "true" and " False", giving true, false. For "true_"
        // the second search starts at 5, the end of the text, so the last piece is empty: it logs
        // an error and adds false.
        const size_t end = text.find(separator, start);
        const std::string_view piece =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        const std::string_view trimmed = Trim(piece);
        if (EqualsIgnoringCase(trimmed, "true")) {
            list.push_back(true);
        } else if (EqualsIgnoringCase(trimmed, "false")) {
            list.push_back(false);
        } else {
            engine::Log::Error("无法将字符串 '" + std::string(piece) + "' 转换为布尔值");
            list.push_back(false);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return list;
}

void ClientIdeMessage::callImgArr(const std::string& text) {
    static constexpr std::string_view kSeparator = "_Zorl_";
    // For "2_Zorl_AAAA" the separator is at 1, so the index text is "2" and the rest starts at 1 +
    // 6 = 7 with "AAAA".
    const size_t at = text.find(kSeparator);
    if (at == std::string::npos) {
        // Only the first 64 characters are logged, as picture text can be very long.
        engine::Log::Error("callImgArr: no \"_Zorl_\" separator: " + text.substr(0, 64));
        return;
    }
    const std::string_view rest = std::string_view(text).substr(at + kSeparator.size());
    const std::optional<int> index = ParseDecimalInt(std::string_view(text).substr(0, at));
    if (!index) {
        engine::Log::Error("callImgArr: the index \"" + text.substr(0, at) +
                           "\" is not a decimal number");
        return;
    }
    // A second separator ends the data and what follows it is ignored. With none, find returns
    // npos and the whole rest is taken.
    const std::string_view data = rest.substr(0, rest.find(kSeparator));

    SpriteRef sprite;
    if (data.empty()) {
        ZoOperateFunction* operate = Operate();
        // A missing operate component counts as 0 pictures, so the range test rejects every index
        // and `operate` is not null where the picture is fetched below.
        const int count = operate ? operate->CustomizeImgCount() : 0;
        if (*index < 1 || *index > count) {
            engine::Log::Error("callImgArr: no default picture " + std::to_string(*index));
            return;
        }
        sprite = operate->CustomizeImg(*index);
    } else {
        // Decoded here only to tell two failures apart. Text that is not Base64 returns and leaves
        // the request waiting; valid Base64 that is no picture goes on, and the request is
        // answered with a null sprite.
        if (!DecodeBase64(data)) {
            engine::Log::Error("callImgArr: the picture data is not Base64");
            return;
        }
        sprite = ConvertFromBase64(std::string(data));
    }
    // The index is not compared with any request; the sprite goes to the oldest one, so answers
    // must arrive in the order the requests were made.
    if (!ActionIMG.empty()) {
        auto callback = std::move(ActionIMG.front());
        ActionIMG.erase(ActionIMG.begin());
        if (callback) callback(sprite);
    }
    if (data.empty()) engine::Log::Info("没有自定义图片使用默认参数");
}

void ClientIdeMessage::callBool(const std::string& value) {
    if (ActionBool.empty()) return;
    auto callback = std::move(ActionBool.front());
    ActionBool.erase(ActionBool.begin());
    // Only the exact text "true" is a yes; "True", "1" and empty text all answer false and use up
    // the request.
    if (callback) callback(value == "true");
}

void ClientIdeMessage::callYSVal(const std::string& text) {
    // Empty text is only logged; the waiting callback still gets it.
    if (text.empty()) engine::Log::Info("没有接收到参数");
    if (!ActionString) return;
    auto callback = std::exchange(ActionString, nullptr);
    callback(text);
}

void ClientIdeMessage::callRpkAdInfo(const std::string& json) {
    // Blank text, unreadable JSON and a missing result all return before the queue is touched, so
    // the oldest request waits for the next message.
    if (Trim(json).empty()) {
        engine::Log::Info("未获取到参数");
        return;
    }
    std::string error;
    const std::optional<RpkADInfo> info = RpkADInfo::FromJson(json, error);
    // The error is tested before the value, because a missing result without an error is a
    // separate case that is logged only as information.
    if (!error.empty()) {
        engine::Log::Error("callRpkAdInfo: " + error + ": " + json.substr(0, 64));
        return;
    }
    if (!info) {
        engine::Log::Info("未获取到参数");
        return;
    }
    if (ActionRpkAd.empty()) return;
    auto callback = std::move(ActionRpkAd.front());
    ActionRpkAd.erase(ActionRpkAd.begin());
    if (callback) callback(*info);
}

// ---- Forwarded messages -------------------------------------------------------------

void ClientIdeMessage::callAcceptOperate(const std::string& type) {
    if (ZoOperateFunction* operate = Operate())
        operate->AcceptOperate(type);
    else
        engine::Log::Warn("callAcceptOperate: no ZoOperateFunction under the receiver; ignored");
}

void ClientIdeMessage::callSHowPP(const std::string& value) {
    const bool jump = value == "jump";
    if (engine::Component* privacy = FindComponentNamed(engine(), "ZoPrivacyPolicy")) {
        // The scene component takes its operations by method name, with the same choice as the
        // direct calls below.
        privacy->ReceiveMessage(jump ? "openGame" : "showPPScene", "");
        return;
    }
    // The privacy scene passes straight on, so it is rarely loaded when the host asks:
    // its two operations need nothing of it.
    if (jump)
        ZoPrivacyPolicy::OpenGame(engine());
    else
        ZoPrivacyPolicy::ShowPPScene(engine());
}

void ClientIdeMessage::OpenPrivacyPolicy(const std::string&) {
    engine().LoadScene("ZoPrivacyPolicy");
}

void ClientIdeMessage::SetAutoVideoAd(const std::string& seconds) {
    // The seconds go on as text; the poller has to interpret them.
    if (auto* poller = engine().FindObjectOfType<ZoAutomaticPollingAd>())
        poller->OnChengeShow(true, seconds);
    else
        engine::Log::Warn("SetAutoVideoAd: no ZoAutomaticPollingAd in the scene; ignored");
}

void ClientIdeMessage::abMask(const std::string& ignored) {
    if (auto* mask = engine().FindObjectOfType<ZoADMask>())
        mask->Show(ignored);
    else
        engine::Log::Warn("abMask: no ZoADMask in the scene; ignored");
}

void ClientIdeMessage::callNaviteData(const std::string& json) {
    engine::Log::Info("接受到调用命令================>");
    // Parsed only to check that the text is a JSON object; the view gets the original text. A
    // syntax error gives a discarded value, which is no object either.
    if (!nlohmann::json::parse(json, nullptr, false).is_object()) {
        engine::Log::Info("原生加载失败");
        return;
    }
    // The search includes inactive objects, so a hidden ad view still gets its message.
    engine::Component* view = FindComponentNamed(engine(), "ADCanvasInfo");
    if (!view) {
        engine::Log::Info("请添加广告预制体");
        return;
    }
    view->ReceiveMessage("showNativeAD", json);
}

void ClientIdeMessage::hideNavite(const std::string&) {
    engine::Component* view = FindComponentNamed(engine(), "ADCanvasInfo");
    if (!view) {
        engine::Log::Info("请添加广告预制体");
        return;
    }
    view->ReceiveMessage("onCallNativeClose", "");
}

void ClientIdeMessage::callIconNaviteData(const std::string& json) {
    if (!nlohmann::json::parse(json, nullptr, false).is_object()) {
        engine::Log::Info("原生ICON加载失败");
        return;
    }
    // Both ad views take the same method names, so the class name given here is all that directs
    // the message to the icon view.
    engine::Component* view = FindComponentNamed(engine(), "ADCanvasIconInfo");
    if (!view) {
        engine::Log::Info("请添加广告预制体");
        return;
    }
    view->ReceiveMessage("showNativeAD", json);
}

void ClientIdeMessage::hideIconNavite(const std::string&) {
    engine::Component* view = FindComponentNamed(engine(), "ADCanvasIconInfo");
    if (!view) {
        engine::Log::Info("请添加ICON广告预制体");
        return;
    }
    view->ReceiveMessage("onCallNativeClose", "");
}

void ClientIdeMessage::IconSetActive(const std::string& value) {
    engine::Component* view = FindComponentNamed(engine(), "ADCanvasIconInfo");
    if (!view) {
        engine::Log::Info("请添加广告预制体");
        return;
    }
    // The value is reduced to exactly "true" or "false", so the view never sees other text: "True"
    // arrives as "false".
    view->ReceiveMessage("setIconShow", value == "true" ? "true" : "false");
}

void ClientIdeMessage::ADDetailsShow(const std::string&) {
    // The canvas becomes a child of the receiver, not of the current scene.
    if (engine::GameObject* canvas = engine().resources().LoadTemplate("Prefabs/AdCanvas"))
        engine().Instantiate(*canvas, &gameObject(), false);
    else
        engine::Log::Error("没有添加广告UI!");
}

// Does nothing with the message; the name is listed in Methods, so a host that sends it still
// reaches a known method.
void ClientIdeMessage::AgentVivoAd(const std::string&) {}
