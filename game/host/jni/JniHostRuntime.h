#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "game/host/HostRuntime.h"

// The host runtime of the phone: the Java classes of the host application reached through
// JNI from the main thread. A method is looked up once and remembered, found or not (the
// host's classes do not change while the game runs). A missing class or method, a Java
// exception or a call from a thread the VM does not know is written to the host log once per
// method, naming it, and the call answers its default: a broken host shows in the log, not
// as a button that silently does nothing.
class JniHostRuntime : public HostRuntime {
public:
    explicit JniHostRuntime(JavaVM* vm) : vm_(vm) {}

    bool hasStaticMethod(std::string_view className, std::string_view method,
                         std::string_view signature) override;
    HostValue callStaticMethod(std::string_view className, std::string_view method,
                               std::string_view signature,
                               std::span<const HostArgument> arguments) override;
    // To the Android log on a phone, to standard error elsewhere. Any thread.
    void reportProblem(std::string_view message) override;
    // Reports `message` only the first time `key` comes up. Any thread.
    void reportOnce(const std::string& key, std::string_view message);

    // Resolves `className` now and keeps it. Called from JNI_OnLoad, whose lookups see the
    // classes of the loader that loaded the library (the application's), which a thread
    // without Java frames may not. A class missing here is looked up again when called.
    void preload(JNIEnv* env, const std::string& className);

    JavaVM* vm() const { return vm_; }

private:
    struct Method {
        jclass type = nullptr;  // a global reference, kept for the life of the process
        jmethodID id = nullptr;
    };

    JNIEnv* currentEnv(const std::string& name);
    // The remembered lookup; null when the class or the method is missing (reported).
    const Method* find(JNIEnv* env, const std::string& className, const std::string& method,
                       const std::string& signature);
    Method lookUp(JNIEnv* env, const std::string& className, const std::string& method,
                  const std::string& signature);

    JavaVM* vm_;
    std::mutex mutex_;  // the caches are the main thread's; the reported set is everyone's
    std::map<std::string, Method> methods_;  // by "class.method signature"
    std::map<std::string, jclass> classes_;  // preloaded, global references
    std::set<std::string> reported_;
};
