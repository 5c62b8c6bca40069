// The Android host against a real Java VM: the test activity
// (java/com/brawncity/test/TestActivity.java) is the player's current activity.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "TestJavaVm.h"
#include "engine/core/Engine.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/ClientIdeSystem.h"
#include "hosts/android/AndroidHost.h"
#include "hosts/android/LocalRef.h"

using hosts::AndroidHost;
using hosts::AndroidHostError;
using hosts::LocalRef;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct Command {
    std::string name;
    std::string param;
    bool operator==(const Command&) const = default;
};

// GoogleTest finds this by argument lookup and uses it to print commands in failure messages.
void PrintTo(const Command& command, std::ostream* out) {
    *out << command.name << "(\"" << command.param << "\")";
}

constexpr const char* kActivityClass = "com/brawncity/test/TestActivity";

// Each test gets a fresh activity, engine and installed host. Commands go from ClientIdeSystem
// through the host to the activity, where Received reads them. Answers come back through the
// player's sendMessage into the engine's queue and are delivered by Frame.
class AndroidHostTest : public ::testing::Test {
protected:
    AndroidHostTest() {
        engine::Log::SetStderrEnabled(false);
        LocalRef type(env_, env_->FindClass(kActivityClass));
        // The local references end with this constructor, so the class and the activity are kept
        // as global references. The destructor has to delete both.
        activityClass_ = static_cast<jclass>(env_->NewGlobalRef(type.get()));
        const jmethodID install = env_->GetStaticMethodID(activityClass_, "install",
                                                          "()Lcom/brawncity/test/TestActivity;");
        LocalRef activity(env_, env_->CallStaticObjectMethod(activityClass_, install));
        ExpectNoJavaException();
        activity_ = env_->NewGlobalRef(activity.get());
        host_ = std::make_shared<AndroidHost>(TestJavaVm(), engine_);
        ClientIdeSystem::InstallHost(engine_, host_);
        // Discards what the VM printed during setup, so the check in the destructor judges this
        // test alone.
        TakeJavaVmOutput();
    }
    // The host is uninstalled before it is dropped, so that ClientIdeSystem does not keep it
    // alive. The checks come last so that they also cover the JNI calls made by the cleanup.
    ~AndroidHostTest() override {
        ClientIdeSystem::InstallHost(engine_, nullptr);
        host_.reset();
        SetCurrentActivity(nullptr);
        env_->DeleteGlobalRef(activity_);
        env_->DeleteGlobalRef(activityClass_);
        EXPECT_FALSE(env_->ExceptionCheck()) << "a Java exception was left pending";
        // JNI checking reports misuse (a leaked reference, a missed exception) as warnings.
        EXPECT_THAT(TakeJavaVmOutput(), Not(HasSubstr("WARNING")));
    }

    // The object's name matters: it is the address that both engine messages and the Java side use
    // to reach the receiver.
    ClientIdeMessage* CreateReceiver() {
        return engine_.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    }

    /// The commands the activity took since the last call, read from its UTF-8 bytes.
    std::vector<Command> Received() {
        // The activity returns one flat list in which names and parameters alternate. Byte arrays
        // avoid JNI's modified UTF-8, which encodes NUL and characters beyond the basic plane
        // differently from standard UTF-8.
        const jmethodID take = env_->GetMethodID(activityClass_, "takeReceived", "()[[B");
        LocalRef all(env_, env_->CallObjectMethod(activity_, take));
        ExpectNoJavaException();
        std::vector<std::string> texts;
        const jsize count = env_->GetArrayLength(all.as<jobjectArray>());
        for (jsize i = 0; i < count; ++i) {
            // Released on each pass. The test with ten thousand commands reads 10000 elements
            // here, which would otherwise all stay referenced until the end.
            LocalRef bytes(env_, env_->GetObjectArrayElement(all.as<jobjectArray>(), i));
            std::string text(static_cast<size_t>(env_->GetArrayLength(bytes.as<jbyteArray>())),
                             '\0');
            env_->GetByteArrayRegion(bytes.as<jbyteArray>(), 0, static_cast<jsize>(text.size()),
                                     reinterpret_cast<jbyte*>(text.data()));
            texts.push_back(std::move(text));
        }
        std::vector<Command> commands;
        // Testing i + 1 keeps an empty list valid, where size() - 1 would wrap around, and never
        // reads past an unpaired last text.
        for (size_t i = 0; i + 1 < texts.size(); i += 2)
            commands.push_back({texts[i], texts[i + 1]});
        return commands;
    }

    /// Joins the activity's answering threads; how many answers the game accepted.
    int AwaitAnswers() {
        // Waiting here makes the tests independent of thread timing: after it returns, every
        // answer has been offered to the game.
        const jmethodID await = env_->GetMethodID(activityClass_, "awaitAnswers", "()I");
        const jint accepted = env_->CallIntMethod(activity_, await);
        ExpectNoJavaException();
        return accepted;
    }

    // Sets the static field on the player class that the host consults for each command. Null
    // stands for a player without an activity.
    void SetCurrentActivity(jobject activity) {
        LocalRef player(env_, env_->FindClass(AndroidHost::kPlayerClass));
        const jfieldID field = env_->GetStaticFieldID(player.as<jclass>(), "currentActivity",
                                                      "Landroid/app/Activity;");
        env_->SetStaticObjectField(player.as<jclass>(), field, activity);
    }

    /// What BrawnPlayer.sendMessage answers when the activity calls it.
    bool SendMessageFromJava(const char* method, const char* argument) {
        LocalRef player(env_, env_->FindClass(AndroidHost::kPlayerClass));
        const jmethodID send =
            env_->GetStaticMethodID(player.as<jclass>(), "sendMessage",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
        // NewStringUTF reads modified UTF-8, so this helper is suited to plain ASCII arguments
        // such as the ones passed here.
        LocalRef object(env_, env_->NewStringUTF("ClientIdeMessage"));
        LocalRef name(env_, env_->NewStringUTF(method));
        LocalRef text(env_, env_->NewStringUTF(argument));
        const jboolean taken = env_->CallStaticBooleanMethod(player.as<jclass>(), send,
                                                             object.get(), name.get(), text.get());
        // Has to come before the result is used, since the returned value means nothing after a
        // Java exception.
        ExpectNoJavaException();
        return taken == JNI_TRUE;
    }

    // Messages queued by the engine, including those from other threads, are delivered while a
    // frame runs.
    void Frame() { engine_.RunFrame(1.0 / 60.0); }

    /// A call of the test into Java must not throw; the exception is printed and cleared.
    void ExpectNoJavaException() {
        // The exception must be cleared before the test goes on, because most JNI functions may
        // not be called while one is pending. The failure is not fatal, so the fixture's cleanup
        // and checks still run.
        if (!env_->ExceptionCheck()) return;
        env_->ExceptionDescribe();
        env_->ExceptionClear();
        ADD_FAILURE() << "the test's call into Java threw";
    }

    // A JNIEnv belongs to one thread, so this one may be used only on the thread that runs the
    // test.
    JNIEnv* env_ = TestJniEnv();
    engine::Engine engine_;
    jclass activityClass_ = nullptr;
    jobject activity_ = nullptr;
    // Declared after engine_, so it is destroyed first: the host was built with a reference to the
    // engine.
    std::shared_ptr<AndroidHost> host_;
};

// ---- Commands arrive --------------------------------------------------------

TEST_F(AndroidHostTest, TheReceiverAnnouncesItselfToTheActivity) {
    CreateReceiver();
    EXPECT_EQ(Received(), (std::vector<Command>{{"onReady", ""}}));
}

// The call is stored as a function because the cases use different overloads of Control: text,
// index, no parameter and the test flag.
struct SendCase {
    const char* name;
    std::function<void()> send;
    Command expected;
};

// The text with a NUL is built with an explicit length of 3, since a plain literal would end at
// "a". An index arrives as decimal text, so 3 becomes "3", and a true flag puts "Test" in front of
// the command's name.
const SendCase kSends[] = {
    {"Alert",
     [] { ClientIdeSystem::Control("ADShowAlert", "Signed in!"); },
     {"ADShowAlert", "Signed in!"}},
    {"ChineseAlert",
     [] { ClientIdeSystem::Control("ADShowAlert", "签到成功！获得金币×2000"); },
     {"ADShowAlert", "签到成功！获得金币×2000"}},
    {"BeyondTheBasicPlane",
     [] { ClientIdeSystem::Control("ADShowAlert", "礼包🎁到账"); },
     {"ADShowAlert", "礼包🎁到账"}},
    {"EmbeddedNul",
     [] { ClientIdeSystem::Control("ADShowAlert", std::string("a\0b", 3)); },
     {"ADShowAlert", std::string("a\0b", 3)}},
    {"EmptyParameter", [] { ClientIdeSystem::Control("onReady"); }, {"onReady", ""}},
    {"IndexAsText", [] { ClientIdeSystem::Control("onReqOperate", 3); }, {"onReqOperate", "3"}},
    {"TestName",
     [] { ClientIdeSystem::Control("ADShowNative", "103", true); },
     {"TestADShowNative", "103"}},
};

// All cases share one activity. Received empties its list each time, so a command left over from
// one case would show up in the next.
TEST_F(AndroidHostTest, CommandsArriveWithTheirParameter) {
    for (const SendCase& sent : kSends) {
        SCOPED_TRACE(sent.name);
        sent.send();
        EXPECT_EQ(Received(), std::vector<Command>{sent.expected});
    }
}

// ---- Failures reach the caller ------------------------------------------------

struct FailureCase {
    const char* name;
    const char* command;
    const char* reason;  // part of the error's text
};

// A method that exists but takes no String fails like a missing one, because the lookup includes
// the signature. A name that is not a Java identifier is refused with a text of its own.
const FailureCase kFailures[] = {
    {"MethodThrows", "onLogout", "java.lang.IllegalStateException: logout refused"},
    {"NoSuchMethod", "onVibrateLong", "java.lang.NoSuchMethodError: onVibrateLong"},
    {"NotTakingAString", "onVibrateShort", "java.lang.NoSuchMethodError"},
    {"NotAMethodName", "onLogout(x)", "not a Java method name"},
};

TEST_F(AndroidHostTest, AFailedCallIsThrownToTheCallerAndTheNextCommandStillGoes) {
    for (const FailureCase& failure : kFailures) {
        SCOPED_TRACE(failure.name);
        try {
            ClientIdeSystem::Control(failure.command, "x");
            ADD_FAILURE() << "no error reached the caller";
        } catch (const AndroidHostError& error) {
            EXPECT_THAT(error.what(), HasSubstr(std::string("command ") + failure.command));
            EXPECT_THAT(error.what(), HasSubstr(failure.reason)) << error.what();
        }
        // The host must turn the Java exception into a C++ one and clear it. Left pending, it
        // would break the next JNI call, which the following alert also proves.
        EXPECT_FALSE(env_->ExceptionCheck());
        Received();  // a method that threw took the command first
        ClientIdeSystem::Control("ADShowAlert", "after");
        EXPECT_EQ(Received(), (std::vector<Command>{{"ADShowAlert", "after"}}));
    }
}

TEST_F(AndroidHostTest, WithoutACurrentActivityTheCommandFails) {
    SetCurrentActivity(nullptr);
    try {
        ClientIdeSystem::Control("ADShowAlert", "x");
        ADD_FAILURE() << "no error reached the caller";
    } catch (const AndroidHostError& error) {
        EXPECT_THAT(error.what(), HasSubstr("no current activity"));
    }
    SetCurrentActivity(activity_);
    // The activity is still alive through the fixture's global reference, so it can be asked
    // whether anything reached it.
    EXPECT_EQ(Received(), std::vector<Command>{});
}

TEST_F(AndroidHostTest, AThreadNotAttachedToTheVmCannotSend) {
    std::string error;
    // The error is caught inside the thread, because an exception that leaves a thread function
    // ends the program. Its text is read only after the join.
    std::thread([&] {
        try {
            host_->Send("ADShowAlert", "x");
        } catch (const AndroidHostError& failure) {
            error = failure.what();
        }
    }).join();
    EXPECT_THAT(error, HasSubstr("not attached"));
    EXPECT_EQ(Received(), std::vector<Command>{});
}

// The callback is registered before the command is sent and is not taken back when sending throws.
// A later answer therefore still finds it, exactly once.
TEST_F(AndroidHostTest, ARequestWhoseCommandFailedKeepsWaiting) {
    ClientIdeMessage* receiver = CreateReceiver();
    int answers = 0;
    EXPECT_THROW(ClientIdeSystem::Control("onInstallShortcut",  // no such method
                                          ClientIdeSystem::BoolCallback([&](bool) { ++answers; })),
                 AndroidHostError);
    ASSERT_EQ(receiver->ActionBool.size(), 1u);
    engine_.SendMessage("ClientIdeMessage", "callBool", "true");
    Frame();
    EXPECT_EQ(answers, 1);
}

// ---- No reference leaks ---------------------------------------------------------

// Under JNI checking the VM warns as soon as a frame holds more local references
// than it was made for plus a margin of 32: in a frame of kFrame, a sender that
// leaks one reference a call is caught within its first hundred calls.
constexpr jint kFrame = 16;

// Guards the next test: without a warning here, its silence would prove nothing. 100 leaked
// references exceed the 16 + 32 allowed. Taking the output also removes the warning before the
// destructor looks for one.
TEST_F(AndroidHostTest, TheLeakCheckSeesALeak) {
    ASSERT_EQ(env_->PushLocalFrame(kFrame), JNI_OK);
    for (int call = 0; call < 100; ++call) env_->NewStringUTF("leaked");
    env_->PopLocalFrame(nullptr);
    EXPECT_THAT(TakeJavaVmOutput(), HasSubstr("exceeds capacity"));
}

TEST_F(AndroidHostTest, TenThousandCommandsLeakNoLocalReference) {
    // Every way a call can end: taken, thrown, missing, taking no String.
    const char* const commands[] = {"ADShowAlert", "onLogout", "onVibrateLong", "onVibrateShort"};
    int failures = 0;
    ASSERT_EQ(env_->PushLocalFrame(kFrame), JNI_OK);
    // The four commands take turns, 2500 calls each. Three of them fail, giving 7500 errors, and
    // two reach the activity, giving 5000 commands.
    for (int i = 0; i < 10000; ++i) {
        try {
            host_->Send(commands[i % 4], "金币 +2000");
        } catch (const AndroidHostError&) {
            ++failures;
        }
    }
    // Closed before Received runs, so that the references made by reading the results are not
    // counted against the small frame.
    env_->PopLocalFrame(nullptr);
    EXPECT_EQ(failures, 7500);
    const std::vector<Command> received = Received();
    EXPECT_EQ(received.size(), 5000u);  // the alerts and the logouts that threw
    EXPECT_THAT(TakeJavaVmOutput(), Not(HasSubstr("exceeds capacity")));
}

// ---- Answers from Java threads ----------------------------------------------------

struct AnswerCase {
    const char* name;
    // Sends a request whose answer the activity gives from a thread of its own;
    // `answer` receives what the game's callback got.
    std::function<void(std::function<void(std::string)> answer)> request;
    Command expectedCommand;
    std::string expectedAnswer;
};

// Each callback captures `answer` by value because it runs in a later frame, after the request
// function has returned. Booleans are turned into text so that all cases compare the same way.
const AnswerCase kAnswers[] = {
    {"RewardedVideo",
     [](auto answer) {
         ClientIdeSystem::Control("ADShowVideo", "Coins", true,
                                  ClientIdeSystem::BoolCallback(
                                      [answer](bool done) { answer(done ? "true" : "false"); }));
     },
     {"TestADShowVideo", "Coins"},
     "true"},
    {"PrivacyText",
     [](auto answer) {
         ClientIdeSystem::Control(
             "YinSiZhengCeVal",
             ClientIdeSystem::StringCallback([answer](const std::string& text) { answer(text); }));
     },
     {"YinSiZhengCeVal", ""},
     "隐私政策：我们不收集任何个人信息。Privacy 🎁"},
    {"ShortcutQuestion",
     [](auto answer) {
         ClientIdeSystem::Control("onHasShortcutInstalled",
                                  ClientIdeSystem::BoolCallback([answer](bool installed) {
                                      answer(installed ? "true" : "false");
                                  }));
     },
     {"onHasShortcutInstalled", ""},
     "true"},
};

TEST_F(AndroidHostTest, AnswersFromJavaThreadsArriveOnTheMainThreadAtTheNextFrame) {
    CreateReceiver();
    Frame();
    // Drops the receiver's own onReady, which would otherwise appear in front of the first case's
    // command.
    Received();
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const AnswerCase& asked : kAnswers) {
        SCOPED_TRACE(asked.name);
        std::vector<std::string> answers;
        std::vector<std::thread::id> threads;
        // Captures the two vectors by reference, which holds because the answer is delivered by
        // the frame run within the same pass of the loop.
        asked.request([&](std::string answer) {
            answers.push_back(std::move(answer));
            threads.push_back(std::this_thread::get_id());
        });
        EXPECT_EQ(Received(), std::vector<Command>{asked.expectedCommand});
        ASSERT_EQ(AwaitAnswers(), 1);  // queued by the engine...
        EXPECT_TRUE(answers.empty());  // ...and not yet delivered
        Frame();
        EXPECT_EQ(answers, std::vector<std::string>{asked.expectedAnswer});
        // The answer was sent from a Java thread, so the matching id shows that the engine moved
        // it to the thread running the frame. A single entry also rules out a second delivery.
        EXPECT_EQ(threads, std::vector<std::thread::id>{mainThread});
    }
}

// True from sendMessage means that a host took the message, and false that none is there. Each
// pass builds a new host, so the second one also shows that messages are accepted again after an
// earlier host has gone.
TEST_F(AndroidHostTest, OnceTheHostIsGoneMessagesAreDropped) {
    // Drops the share held by ClientIdeSystem. Without this, resetting host_ below would not
    // destroy the fixture's host.
    ClientIdeSystem::InstallHost(engine_, nullptr);
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "destroyed on a thread the VM does not know" : "destroyed here");
        host_ = std::make_shared<AndroidHost>(TestJavaVm(), engine_);
        EXPECT_TRUE(SendMessageFromJava("callMsg", "ok"));
        if (elsewhere)
            std::thread([&] { host_.reset(); }).join();
        else
            host_.reset();
        EXPECT_FALSE(SendMessageFromJava("callMsg", "ok"));
    }
}

}  // namespace
