/*
 * Turns the game's calls into named commands with one string and hands them to the host held in an
 * engine service. The Control overloads choose a route by argument types, and for yes/no callbacks
 * also by name; the route parks the callback in the ClientIdeMessage receiver where needed, and
 * ClientCell sends last. Yes/no, channel, picture and ad-parameter requests wait in bounded
 * queues, while the rewarded video and the privacy text each have one slot that a newer request
 * overwrites. Without a receiver, a request that needs an answer is logged and not sent.
 */
#include "game/host/ClientIdeSystem.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/Host.h"

namespace {

// The engine service that carries the installed host.
struct InstalledHostLink {
    std::shared_ptr<Host> host;
};

// Closes the colour tag that the prefix constants open, so a new prefix must open exactly one.
std::string CommandLog(std::string_view prefix, std::string_view name, std::string_view parameter) {
    return std::string(prefix) + std::string(name) + " , parame: " + std::string(parameter) +
           " ============ </color>";
}

constexpr std::string_view kBlue = "<color=#005aff> ============== Cell: ";
constexpr std::string_view kYellow = "<color=#fbff00> ============== Cell: ";
constexpr std::string_view kImageYellow = "<color=#fbff11> ============== Cell: ";

// The receiver that will hold a callback, or nullptr after logging why the request is refused.
ClientIdeMessage* ReceiverFor(std::string_view name) {
    ClientIdeMessage* receiver = ClientIdeMessage::Instance();
    if (!receiver)
        engine::Log::Error("no ClientIdeMessage receiver: request " + std::string(name) +
                           " not sent");
    return receiver;
}

// The match is exact, so a name with "Test" in front is not a shortcut question and takes the
// plain route.
bool IsShortcutQuestion(std::string_view name) {
    return name == "onHasShortcutInstalled" || name == "onInstallShortcut" ||
           name == "isStartupByShortcut";
}

// A host that never answers must not make the waiting requests grow without
// end: past this many, a new request is neither queued nor sent (as if the
// host had not answered it).
constexpr size_t kMostWaiting = 256;

template <typename Callback>
bool Wait(std::vector<Callback>& queue, Callback callback, std::string_view name) {
    // A false result makes the calling route stop before ClientCell, so a command never leaves
    // without its callback in the queue.
    if (queue.size() >= kMostWaiting) {
        engine::Log::Warn("host bridge: " + std::to_string(queue.size()) +
                          " requests wait for an answer; " + std::string(name) + " dropped");
        return false;
    }
    queue.push_back(std::move(callback));
    return true;
}

}  // namespace

void ClientIdeSystem::InstallHost(engine::Engine& engine, std::shared_ptr<Host> host) {
    if (auto* link = engine.Service<InstalledHostLink>()) {
        // Swapping the host inside the existing link gives up this link's share in the previous
        // one, which is destroyed here if nobody else holds it.
        link->host = std::move(host);
        return;
    }
    engine.Provide(std::make_shared<InstalledHostLink>(InstalledHostLink{std::move(host)}));
}

// The pointer is borrowed from the link and may dangle after the next InstallHost. Fetch it for
// each command, as ClientCell does, instead of keeping it.
Host* ClientIdeSystem::InstalledHost() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    const auto* link = engine::Engine::Current().Service<InstalledHostLink>();
    return link ? link->host.get() : nullptr;
}

// TestName("ADShowVideo", true) gives "TestADShowVideo", which is why IS_GAME_CLIENT has to
// recognise both spellings.
std::string ClientIdeSystem::TestName(std::string_view name, bool test) {
    return test ? "Test" + std::string(name) : std::string(name);
}

// ---- Control -------------------------------------------------------------------

void ClientIdeSystem::Control(std::string_view name) {
    IS_GAME_CLIENT(name, "", nullptr);
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter) {
    IS_GAME_CLIENT(name, parameter, nullptr);
}

void ClientIdeSystem::Control(std::string_view name, int index) {
    IS_GAME_CLIENT(name, std::to_string(index), nullptr);
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter,
                              BoolCallback callback) {
    // Only the queued route keeps a callback for these names; on the plain one it survives just
    // for the rewarded video names.
    if (IsShortcutQuestion(name))
        IS_GAME_C_CLIENT(name, parameter, std::move(callback));
    else
        IS_GAME_CLIENT(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, BoolCallback callback) {
    // Goes through the overload above instead of straight to a route, so the shortcut check
    // applies here too.
    Control(name, "", std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, StringCallback callback) {
    Is_GAME_RPK_YSVAL(name, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter,
                              SpriteCallback callback) {
    IS_GAME_CLIENT_IMG(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, int index, SpriteCallback callback) {
    IS_GAME_CLIENT_IMG(name, std::to_string(index), std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, ChannelCallback callback) {
    IS_GAME_CLIENT_CHANNEL(name, "", std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter,
                              ChannelCallback callback) {
    IS_GAME_CLIENT_CHANNEL(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, RpkAdCallback callback) {
    IS_GAME_RPK_AD(name, std::move(callback));
}

void ClientIdeSystem::Control(int code, std::string_view resource) {
    IS_AUDIO_CLIENT(code, resource, true, 0.0f, 0.0f);
}

void ClientIdeSystem::Control(int code) {
    // The empty resource still leaves its separator: Control(5) sends "StopMusic" with
    // "_true_0_0".
    IS_AUDIO_CLIENT(code, "", true, 0.0f, 0.0f);
}

// ---- Routes --------------------------------------------------------------------

void ClientIdeSystem::ClientCell(std::string_view name, std::string_view parameter) {
    Host* host = InstalledHost();
    if (!host) {
        engine::Log::Warn("no host installed: command " + std::string(name) + " dropped");
        return;
    }
    host->Send(std::string(name), std::string(parameter));
}

void ClientIdeSystem::IS_GAME_CLIENT(std::string_view name, std::string_view parameter,
                                     BoolCallback callback) {
    engine::Log::Info(CommandLog(kBlue, name, parameter));
    // With a receiver, the slot is overwritten even by an empty callback, so a video command sent
    // without one clears an earlier callback. Without a receiver, a command that carries a
    // callback is refused, but one without is still sent, as nobody waits for its result.
    if (name == "ADShowVideo" || name == "TestADShowVideo") {
        ClientIdeMessage* receiver = ClientIdeMessage::Instance();
        if (receiver) {
            receiver->Action = std::move(callback);
        } else if (callback) {
            // Called just for its error line; the receiver is already known to be null here.
            ReceiverFor(name);
            return;
        }
    }
    ClientCell(name, parameter);
}

void ClientIdeSystem::IS_GAME_C_CLIENT(std::string_view name, std::string_view parameter,
                                       BoolCallback callback) {
    engine::Log::Info(CommandLog(kYellow, name, parameter));
    ClientIdeMessage* receiver = ReceiverFor(name);
    if (!receiver) return;
    // The queue stores the callback without its name, so the different shortcut questions share
    // one queue and only their position tells the entries apart.
    if (!Wait(receiver->ActionBool, std::move(callback), name)) return;
    ClientCell(name, parameter);
}

void ClientIdeSystem::IS_GAME_CLIENT_CHANNEL(std::string_view name, std::string_view parameter,
                                             ChannelCallback callback) {
    engine::Log::Info(CommandLog(kYellow, name, parameter));
    ClientIdeMessage* receiver = ReceiverFor(name);
    if (!receiver) return;
    if (!Wait(receiver->ActionCh, std::move(callback), name)) return;
    ClientCell(name, parameter);
}

void ClientIdeSystem::IS_GAME_CLIENT_IMG(std::string_view name, std::string_view parameter,
                                         SpriteCallback callback) {
    engine::Log::Info(CommandLog(kImageYellow, name, parameter));
    ClientIdeMessage* receiver = ReceiverFor(name);
    if (!receiver) return;
    if (!Wait(receiver->ActionIMG, std::move(callback), name)) return;
    ClientCell(name, parameter);
}

void ClientIdeSystem::IS_GAME_RPK_AD(std::string_view name, RpkAdCallback callback) {
    // The line is fixed text without the name; a refused request shows its name in the message
    // from ReceiverFor or Wait.
    engine::Log::Info("<color=#fbff00> ============== Cell: 请求AD参数 ============ </color>");
    ClientIdeMessage* receiver = ReceiverFor(name);
    if (!receiver) return;
    if (!Wait(receiver->ActionRpkAd, std::move(callback), name)) return;
    ClientCell(name, "");
}

void ClientIdeSystem::Is_GAME_RPK_YSVAL(std::string_view name, StringCallback callback) {
    engine::Log::Info("<color=#fbff00> ============== Cell: " + std::string(name) +
                      " , parame: 隐私政策内容 ============ </color>");
    ClientIdeMessage* receiver = ReceiverFor(name);
    if (!receiver) return;
    // One slot and no queue: a second request before the answer replaces the first callback, and
    // the limit in Wait does not apply.
    receiver->ActionString = std::move(callback);
    ClientCell(name, "");
}

void ClientIdeSystem::IS_AUDIO_CLIENT(int code, std::string_view resource, bool flag,
                                      float openTime, float duration) {
    // The position is part of the protocol: code n sends entry n - 1, so reordering the list
    // changes what existing codes do.
    static constexpr std::array<std::string_view, 8> kCommands = {
        "PlayMusic", "PlaySound", "OpenMusic",  "OpenSound",
        "StopMusic", "StopSound", "PauseMusic", "PauseSound"};
    // Keeps the index below within the array: code 1 reads entry 0, code 8 reads entry 7, and 0 or
    // 9 stop here.
    if (code < 1 || code > static_cast<int>(kCommands.size())) {
        engine::Log::Error("audio command code " + std::to_string(code) +
                           " is not 1..8: nothing sent");
        return;
    }
    // Code 7 with "theme", false, 0.25 and 2 sends "PauseMusic" with "theme_false_0.25_2".
    const std::string parameter = std::string(resource) + "_" + (flag ? "true" : "false") + "_" +
                                  GeneralNumberText(openTime) + "_" + GeneralNumberText(duration);
    ClientCell(kCommands[code - 1], parameter);
}

std::string ClientIdeSystem::GeneralNumberText(float value) {
    char text[32];
    // Raises the precision until the text reads back as the same float. For 12.5, one digit gives
    // "1e+01" and two give "12", both different; three give "12.5" and the loop stops. Nine
    // significant digits are enough for any finite float, so the last pass needs no fallback.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    std::string result(text);
    // Large and tiny values come out with an exponent, which is written with a capital: 1e10
    // becomes "1E+10".
    for (char& c : result)
        if (c == 'e') c = 'E';
    return result;
}
