/*
 * Runs the test program in a process that also holds a Java VM. A global test environment creates
 * the VM ahead of the tests and destroys it after them, so tests only borrow the two pointers. A
 * print hook appends the VM's text to a shared string under a mutex, and taking the text empties
 * that string.
 */
#include "TestJavaVm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
std::mutex g_outputMutex;
std::string g_output;

// The VM prints through this hook; the text is kept and echoed to stderr.
jint JNICALL CaptureOutput(FILE*, const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    // A va_list can be walked only once, so the length is measured on a copy and args stays fresh
    // for the real formatting below. An empty or failed format returns early and stores nothing.
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return length;
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    std::fputs(text.data(), stderr);
    std::lock_guard lock(g_outputMutex);
    g_output.append(text.data(), static_cast<size_t>(length));
    return length;
}

class JavaVmEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        // The options hold raw pointers into this string, so it has to live until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + BRAWN_TEST_CLASS_PATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xrs"),
             nullptr},  // leaves SIGINT, SIGTERM, SIGQUIT to the test runner
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
            {const_cast<char*>("-Xshare:off"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // With JNI_FALSE an option the VM does not know makes creation fail instead of being
        // skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, &env, &args), JNI_OK) << "the Java VM did not start";
        g_env = static_cast<JNIEnv*>(env);
    }
    void TearDown() override {
        // DestroyJavaVM waits for other non-daemon Java threads to end, so a test must not leave
        // one running.
        if (g_vm) g_vm->DestroyJavaVM();
        g_vm = nullptr;
        g_env = nullptr;
    }
};

}  // namespace

JavaVM* TestJavaVm() {
    return g_vm;
}

JNIEnv* TestJniEnv() {
    return g_env;
}

std::string TakeJavaVmOutput() {
    std::lock_guard lock(g_outputMutex);
    return std::exchange(g_output, {});
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);
    return RUN_ALL_TESTS();
}
