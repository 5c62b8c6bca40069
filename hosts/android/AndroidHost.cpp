#include "AndroidHost.h"

#include <cstdint>
#include <exception>

#include "JavaText.h"
#include "LocalRef.h"
#include "engine/core/Engine.h"

namespace hosts {

namespace {

constexpr const char* kCurrentActivity = "currentActivity";
constexpr const char* kActivityType = "Landroid/app/Activity;";
constexpr const char* kHostField = "nativeHost";
constexpr const char* kCommandSignature = "(Ljava/lang/String;)V";
constexpr const char* kSendMessage = "sendMessage";
constexpr const char* kSendMessageSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z";

// Receives the environment from AttachCurrentThread, whose out-parameter is a
// void** in the JDK's jni.h and a JNIEnv** in the NDK's.
struct EnvOut {
    JNIEnv* env = nullptr;
    operator void**() { return reinterpret_cast<void**>(&env); }
    operator JNIEnv**() { return &env; }
};

// This thread's JNI environment, or nullptr when the thread is not attached to the VM.
JNIEnv* AttachedEnv(JavaVM* vm) {
    void* env = nullptr;
    return vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

JNIEnv* ThreadEnv(JavaVM* vm) {
    JNIEnv* env = AttachedEnv(vm);
    if (!env) throw AndroidHostError("this thread is not attached to the Java VM");
    return env;
}

// The pending Java exception as its toString() ("java.lang.NoSuchMethodError: onLogout"),
// cleared so the thread can use JNI again.
std::string TakeException(JNIEnv* env) {
    LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    if (!thrown) return "unknown Java failure";
    LocalRef type(env, env->GetObjectClass(thrown.get()));
    const jmethodID describe =
        env->GetMethodID(type.as<jclass>(), "toString", "()Ljava/lang/String;");
    if (!describe) {
        env->ExceptionClear();
        return "Java exception";
    }
    LocalRef text(env, env->CallObjectMethod(thrown.get(), describe));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "Java exception";
    }
    return TextOfJavaString(env, text.as<jstring>());
}

// A Java method name: letters, digits, '_' and '$', not starting with a digit.
bool IsMethodName(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '$') return false;
    }
    return true;
}

AndroidHost* HostOf(jlong handle) {
    return reinterpret_cast<AndroidHost*>(static_cast<std::intptr_t>(handle));
}

jlong HandleOf(const AndroidHost* host) {
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(host));
}

}  // namespace

// BrawnPlayer.sendMessage. The Java method is synchronized on the class, so the
// host cannot be unbound (and destroyed) while a message is being queued.
jboolean JNICALL AndroidHost::SendMessageFromJava(JNIEnv* env, jclass player, jstring objectName,
                                                  jstring methodName, jstring argument) {
    const jfieldID field = env->GetStaticFieldID(player, kHostField, "J");
    if (!field) return JNI_FALSE;  // NoSuchFieldError reaches the Java caller
    const AndroidHost* host = HostOf(env->GetStaticLongField(player, field));
    if (!host) return JNI_FALSE;
    try {
        host->engine_.SendMessage(TextOfJavaString(env, objectName),
                                  TextOfJavaString(env, methodName),
                                  TextOfJavaString(env, argument));
    } catch (const std::exception& failure) {
        // No C++ exception may cross into Java.
        LocalRef error(env, env->FindClass("java/lang/RuntimeException"));
        if (error) env->ThrowNew(error.as<jclass>(), failure.what());
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

AndroidHost::AndroidHost(JavaVM* vm, engine::Engine& engine) : vm_(vm), engine_(engine) {
    JNIEnv* env = ThreadEnv(vm_);
    LocalRef player(env, env->FindClass(kPlayerClass));
    if (!player)
        throw AndroidHostError(std::string("player class ") + kPlayerClass +
                               " not found: " + TakeException(env));
    currentActivity_ = env->GetStaticFieldID(player.as<jclass>(), kCurrentActivity, kActivityType);
    if (!currentActivity_)
        throw AndroidHostError(std::string(kPlayerClass) + " has no " + kCurrentActivity + ": " +
                               TakeException(env));
    hostField_ = env->GetStaticFieldID(player.as<jclass>(), kHostField, "J");
    if (!hostField_)
        throw AndroidHostError(std::string(kPlayerClass) + " has no " + kHostField + ": " +
                               TakeException(env));
    const JNINativeMethod natives[] = {{const_cast<char*>(kSendMessage),
                                        const_cast<char*>(kSendMessageSignature),
                                        reinterpret_cast<void*>(&SendMessageFromJava)}};
    if (env->RegisterNatives(player.as<jclass>(), natives, 1) != JNI_OK)
        throw AndroidHostError(std::string("cannot bind ") + kPlayerClass +
                               ".sendMessage: " + TakeException(env));
    playerClass_ = static_cast<jclass>(env->NewGlobalRef(player.get()));
    Bind(env, true);
}

AndroidHost::~AndroidHost() {
    // Java must stop reaching this engine, so a thread that is not attached attaches
    // for as long as it takes to unbind.
    JNIEnv* env = AttachedEnv(vm_);
    const bool attachedHere = !env;
    if (attachedHere) {
        EnvOut out;
        if (vm_->AttachCurrentThread(out, nullptr) != JNI_OK) return;
        env = out.env;
    }
    Bind(env, false);
    env->DeleteGlobalRef(playerClass_);
    if (attachedHere) vm_->DetachCurrentThread();
}

void AndroidHost::Bind(JNIEnv* env, bool bound) const {
    env->MonitorEnter(playerClass_);
    // Unbinding leaves a newer host's binding alone.
    if (bound || HostOf(env->GetStaticLongField(playerClass_, hostField_)) == this)
        env->SetStaticLongField(playerClass_, hostField_, bound ? HandleOf(this) : 0);
    env->MonitorExit(playerClass_);
}

void AndroidHost::Send(const std::string& command, const std::string& param) {
    const std::string failure = Call(ThreadEnv(vm_), command, param);
    if (!failure.empty()) throw AndroidHostError("command " + command + " failed: " + failure);
}

std::string AndroidHost::Call(JNIEnv* env, const std::string& command,
                              const std::string& param) const {
    if (!IsMethodName(command)) return "not a Java method name";
    // 1. The player class and its current activity.
    LocalRef player(env, env->NewLocalRef(playerClass_));
    LocalRef activity(env, env->GetStaticObjectField(player.as<jclass>(), currentActivity_));
    if (!activity)
        return std::string("no current activity (") + kPlayerClass + ".currentActivity is null)";
    // 2. The activity's method named after the command, with the parameter.
    LocalRef activityClass(env, env->GetObjectClass(activity.get()));
    const jmethodID method =
        env->GetMethodID(activityClass.as<jclass>(), command.c_str(), kCommandSignature);
    if (!method) return TakeException(env);
    LocalRef argument(env, NewJavaString(env, param));
    if (!argument) return TakeException(env);
    env->CallVoidMethod(activity.get(), method, argument.get());
    // 3. Returning releases the handles in reverse order: the argument, the
    //    activity's class, the activity, then the player class.
    if (env->ExceptionCheck()) return TakeException(env);
    return {};
}

}  // namespace hosts
