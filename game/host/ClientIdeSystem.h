#pragma once
// ClientIdeSystem: the game's side of the host bridge. Every command is a name
// and exactly one string; Control picks the route by its argument types. Routes
// that wait for an answer register their callback with the receiver
// (ClientIdeMessage) before the command leaves, so a quick answer is never lost.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/host/ChannelObj.h"
#include "game/host/RpkADInfo.h"
#include "game/host/SpriteRef.h"

namespace engine {
class Engine;
}
class Host;

class ClientIdeSystem {
public:
    using BoolCallback = std::function<void(bool)>;
    using StringCallback = std::function<void(const std::string&)>;
    using SpriteCallback = std::function<void(SpriteRef)>;
    using ChannelCallback = std::function<void(const ChannelObj&)>;
    using RpkAdCallback = std::function<void(const RpkADInfo&)>;
    using PathsCallback = std::function<void(const std::vector<std::string>&)>;

    /// Makes `host` receive the commands of `engine`'s run (tests install a TestHost).
    static void InstallHost(engine::Engine& engine, std::shared_ptr<Host> host);
    /// The host of the current engine, or nullptr.
    static Host* InstalledHost();

    // ---- Control: the public entry ---------------------------------------------
    // A `test` flag sends "Test" + name. Bool parameters take a real bool only, so a
    // string literal never turns into a flag.
    static void Control(std::string_view name);
    static void Control(std::string_view name, std::string_view parameter);
    static void Control(std::string_view name, int index);
    template <std::same_as<bool> Bool>
    static void Control(std::string_view name, Bool test) {
        IS_GAME_CLIENT(TestName(name, test), "", nullptr);
    }
    template <std::same_as<bool> Bool>
    static void Control(std::string_view name, std::string_view parameter, Bool test) {
        IS_GAME_CLIENT(TestName(name, test), parameter, nullptr);
    }
    template <std::same_as<bool> Bool>
    static void Control(std::string_view name, std::string_view parameter, Bool test,
                        BoolCallback callback) {
        IS_GAME_CLIENT(TestName(name, test), parameter, std::move(callback));
    }
    /// Shortcut questions are queued yes/no requests; other names go the plain way.
    static void Control(std::string_view name, std::string_view parameter, BoolCallback callback);
    static void Control(std::string_view name, BoolCallback callback);
    static void Control(std::string_view name, StringCallback callback);
    static void Control(std::string_view name, std::string_view parameter, SpriteCallback callback);
    static void Control(std::string_view name, int index, SpriteCallback callback);
    static void Control(std::string_view name, ChannelCallback callback);
    static void Control(std::string_view name, std::string_view parameter,
                        ChannelCallback callback);
    static void Control(std::string_view name, RpkAdCallback callback);
    // Audio route (for hosts that play audio themselves; the game sends none).
    /// `loop` is not passed on: the flag sent is always true.
    template <std::same_as<bool> Bool>
    static void Control(int code, std::string_view resource, Bool loop, float openTime,
                        float duration) {
        static_cast<void>(loop);
        IS_AUDIO_CLIENT(code, resource, true, openTime, duration);
    }
    template <std::same_as<bool> Bool>
    static void Control(int code, std::string_view resource, Bool loop) {
        IS_AUDIO_CLIENT(code, resource, loop, 0.0f, 0.0f);
    }
    static void Control(int code, std::string_view resource);
    template <std::same_as<bool> Bool>
    static void Control(int code, Bool flag) {
        IS_AUDIO_CLIENT(code, "", flag, 0.0f, 0.0f);
    }
    static void Control(int code);

    // ---- Routes ------------------------------------------------------------------
    /// Sends the command to the host as it is.
    static void ClientCell(std::string_view name, std::string_view parameter);
    /// Logs; a rewarded video ("ADShowVideo", "TestADShowVideo") puts `callback` in
    /// the receiver's single result slot, any other name drops it.
    static void IS_GAME_CLIENT(std::string_view name, std::string_view parameter,
                               BoolCallback callback);
    /// Logs; queues a yes/no request.
    static void IS_GAME_C_CLIENT(std::string_view name, std::string_view parameter,
                                 BoolCallback callback);
    /// Logs; queues a channel-record request.
    static void IS_GAME_CLIENT_CHANNEL(std::string_view name, std::string_view parameter,
                                       ChannelCallback callback);
    /// Logs; queues a custom-image request.
    static void IS_GAME_CLIENT_IMG(std::string_view name, std::string_view parameter,
                                   SpriteCallback callback);
    /// Logs; queues an ad-parameter request; sends with "".
    static void IS_GAME_RPK_AD(std::string_view name, RpkAdCallback callback);
    /// Logs; puts `callback` in the receiver's privacy-text slot; sends with "".
    static void Is_GAME_RPK_YSVAL(std::string_view name, StringCallback callback);
    /// Codes 1..8 send "PlayMusic", "PlaySound", "OpenMusic", "OpenSound",
    /// "StopMusic", "StopSound", "PauseMusic", "PauseSound" with
    /// resource_flag_openTime_duration ("bgm_true_0_1.5"); other codes send nothing.
    static void IS_AUDIO_CLIENT(int code, std::string_view resource, bool flag, float openTime,
                                float duration);

    /// A number as the audio route writes it: shortest text that reads back ("0", "1.5").
    static std::string GeneralNumberText(float value);

private:
    static std::string TestName(std::string_view name, bool test);
};
