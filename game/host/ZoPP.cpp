/*
 * Decides on start whether the player must first accept the privacy policy or goes straight on.
 * Both ways meet in openGame, which tells the host, shows the health advice and schedules the
 * scene change. The host's channel record fills in the badge and registration lines if it arrives
 * while this object still exists; the scene change doesn't wait for it.
 */
#include "game/host/ZoPP.h"

#include "engine/core/Engine.h"
#include "game/host/ChannelObj.h"
#include "game/host/ClientIdeSystem.h"
#include "game/host/OperationButtons.h"
#include "game/host/ZoPPDetails.h"
#include "game/progress/SavedKeys.h"

namespace {
constexpr std::string_view kAgreed = "Agreed";
constexpr float kHealthAdviceSeconds = 1.5f;

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// The operations the host can call by name; ShowPolicyText is reachable only through its button.
const engine::MethodTable<ZoPP>& ZoPP::Methods() {
    static const engine::MethodTable<ZoPP> table{{"openGame", &ZoPP::openGame},
                                                 {"showPP", &ZoPP::showPP},
                                                 {"onExit", &ZoPP::onExit},
                                                 {"onEnter", &ZoPP::onEnter},
                                                 {"JumpGameScene", &ZoPP::JumpGameScene}};
    return table;
}

bool ZoPP::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void ZoPP::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("ppView", ppView);
    visitor.Field("hdView", hdView);
    visitor.Field("AGE", AGE);
    visitor.Field("SCI_author", SCI_author);
    visitor.Field("SCI_number", SCI_number);
    visitor.Field("AGEImgArr", AGEImgArr);
}

void ZoPP::Start() {
    // Button names aren't always method names: "show" opens the game's own policy text, while
    // "showPP" asks the host for its policy.
    WireOperationButtons<ZoPP>(*this, {{"onEnter", &ZoPP::onEnter},
                                       {"onExit", &ZoPP::onExit},
                                       {"showPP", &ZoPP::showPP},
                                       {"show", &ZoPP::ShowPolicyText}});
    if (engine().settings().GetString(SavedKey::AgreePrivacyPolicy) == kAgreed) {
        openGame();
        return;
    }
    Show(ppView.get(), true);
    Show(hdView.get(), false);
}

void ZoPP::openGame() {
    ClientIdeSystem::Control("onEnterGame");
    showHealthAdvice();
}

void ZoPP::showHealthAdvice() {
    Show(ppView.get(), false);
    // Hidden before the channel request, so that whatever ShowChannel turns on stays on, and a
    // detail the host leaves out stays hidden.
    if (AGE) Show(&AGE->gameObject(), false);
    if (SCI_author) Show(&SCI_author->gameObject(), false);
    if (SCI_number) Show(&SCI_number->gameObject(), false);
    Show(hdView.get(), true);
    engine::Ref<ZoPP> self(this);
    ClientIdeSystem::Control("onChannelInfo",
                             ClientIdeSystem::ChannelCallback([self](const ChannelObj& channel) {
                                 if (ZoPP* gate = self.get()) gate->ShowChannel(channel);
                             }));
    // Counted from this call, whether or not the channel record has come.
    Invoke([this] { JumpGameScene(); }, kHealthAdviceSeconds);
}

void ZoPP::ShowChannel(const ChannelObj& channel) {
    const int age = channel.AGE;
    // The rating must be 1 to 4 and have a picture: with three pictures, rating 3 uses entry 2,
    // while rating 4 leaves the badge hidden.
    if (AGE && age >= 1 && age <= 4 && static_cast<size_t>(age) <= AGEImgArr.size()) {
        AGE->SetSprite(AGEImgArr[static_cast<size_t>(age - 1)]);
        Show(&AGE->gameObject(), true);
    }
    if (SCI_author && !channel.SCIauthor.empty()) {
        SCI_author->text = channel.SCIauthor;
        Show(&SCI_author->gameObject(), true);
    }
    if (SCI_number && !channel.SCInumber.empty()) {
        SCI_number->text = channel.SCInumber;
        Show(&SCI_number->gameObject(), true);
    }
}

void ZoPP::showPP() {
    ClientIdeSystem::Control("YinSiZhengCe");
}

void ZoPP::onExit() {
    ClientIdeSystem::Control("ADShowQuit");
}

void ZoPP::onEnter() {
    // Stored and saved before the game opens, so the next start finds the consent and skips the
    // policy screen. The value must stay the one Start compares with.
    engine().settings().SetString(SavedKey::AgreePrivacyPolicy, kAgreed);
    engine().settings().Save();
    openGame();
}

void ZoPP::JumpGameScene() {
    engine().LoadScene(1);
}

void ZoPP::ShowPolicyText() {
    if (auto* details = engine().FindObjectOfType<ZoPPDetails>(true))
        details->show();
    else
        engine::Log::Warn("ZoPP: no privacy-text view under the receiver");
}
