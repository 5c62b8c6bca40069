#pragma once
// AndroidHost: the game's commands delivered to the Android activity through JNI.
//
//   Sending   For each command, a handle to the player class
//             com.brawncity.player.BrawnPlayer is opened, its static field
//             currentActivity read, and the activity's public method named after
//             the command called with the parameter as its one String:
//                 public void ADShowAlert(String text)
//             Every handle is released, the activity's and then the class's, also
//             when the call fails; then the failure is thrown as AndroidHostError.
//   Answers   The activity calls BrawnPlayer.sendMessage("ClientIdeMessage",
//             "callMsg", "ok") from any thread; the native side queues it with
//             Engine::SendMessage, which delivers it on the main thread.
//
// The host lives on the game's main thread, which must be attached to the VM (a
// thread Java started is; a native thread attaches itself). Destroy it before the
// engine and the VM.
// hosts/android/README.md is the guide for writing the activity.
#include <jni.h>

#include <stdexcept>
#include <string>

#include "game/host/Host.h"

namespace engine {
class Engine;
}

namespace hosts {

/// A command the activity could not take (no such method, the method threw, no
/// current activity, a thread not attached to the VM), or a player class the host
/// cannot bind to.
class AndroidHostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidHost final : public Host {
public:
    static constexpr const char* kPlayerClass = "com/brawncity/player/BrawnPlayer";

    /// Binds to the player class and routes its sendMessage to `engine`. Call it on a
    /// thread whose class loader sees the app's classes (JNI_OnLoad, or a native method
    /// of the app). Throws AndroidHostError when the class, its fields or its native method
    /// are missing, or when this thread is not attached to the VM.
    AndroidHost(JavaVM* vm, engine::Engine& engine);
    /// Unbinds: from then on sendMessage drops messages and returns false.
    ~AndroidHost() override;
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    /// Calls the activity's method `command` with `param`. Throws AndroidHostError, after
    /// every handle is released, when the method is missing or throws, when there is no
    /// current activity, or when this thread is not attached to the VM.
    void Send(const std::string& command, const std::string& param) override;

private:
    /// "" on success, else why the call failed; releases all it opens.
    std::string Call(JNIEnv* env, const std::string& command, const std::string& param) const;
    /// Makes sendMessage deliver through this host, or (bound false) stop doing so,
    /// under the player class's lock.
    void Bind(JNIEnv* env, bool bound) const;
    /// The native side of BrawnPlayer.sendMessage.
    static jboolean JNICALL SendMessageFromJava(JNIEnv* env, jclass player, jstring objectName,
                                                jstring methodName, jstring argument);

    JavaVM* vm_;
    engine::Engine& engine_;
    jclass playerClass_ = nullptr;  // global reference
    jfieldID currentActivity_ = nullptr;
    jfieldID hostField_ = nullptr;
};

}  // namespace hosts
