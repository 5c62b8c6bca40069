#pragma once
// The test program's one Java VM, started before the first test with JNI
// checking on and the test classes on its class path. What the VM prints
// (JNI check warnings among it) is kept for the tests to read.
#include <jni.h>

#include <string>

JavaVM* TestJavaVm();
/// The main thread's environment.
JNIEnv* TestJniEnv();
/// What the VM printed since the last call.
std::string TakeJavaVmOutput();
