#pragma once

#include <jni.h>

#include <string>

// Small helpers of the phone's host runtime. Every JNI function that can throw is followed by
// a check, so no Java exception is ever left pending behind a call (the VM's checked mode
// warns about each one, and a real phone aborts on the next call).
namespace jni {

// Clears a pending Java exception and describes it ("java.lang.IllegalStateException: no
// ads"); empty when nothing was pending.
std::string takeException(JNIEnv* env);

// The UTF-8 text of a Java string; empty for null. Releases nothing it did not make.
std::string readString(JNIEnv* env, jstring text);

// "org/tessel/cpp/AdsController" -> "AdsController", for messages.
std::string shortClassName(const std::string& className);

}  // namespace jni
