#pragma once

#include <jni.h>

#include <string>
#include <variant>
#include <vector>

namespace jvmtest {

// An argument of a Java call made by a test: int, float or text.
using JavaArgument = std::variant<int, float, std::string>;

// The process's Java VM (one per process: a VM cannot be started twice). Started on first
// use with the host doubles on its class path (VELLOMAR_JVM_CLASSES), the phone library's
// folder on its library path and -Xcheck:jni; then the activity class is loaded, whose
// static initialiser runs System.loadLibrary("vellomar") and so the library's JNI_OnLoad.
// Everything the VM prints goes through a hook into output(), where its checked-mode
// warnings show.
class JavaVm {
public:
    static JavaVm& get();

    JNIEnv* env() const { return env_; }  // the main thread's: the VM was made on it
    std::string output() const;
    // The lines of output() from `from` on that are warnings of the VM.
    std::vector<std::string> warningsSince(std::size_t from) const;

    // Static calls into the doubles, for the tests; every JNI step checked, a Java exception
    // fails the test with its text.
    void callVoid(const char* className, const char* method, const char* signature,
                  const std::vector<JavaArgument>& arguments = {});
    int callInt(const char* className, const char* method, const char* signature,
                const std::vector<JavaArgument>& arguments = {});
    std::string callString(const char* className, const char* method, const char* signature,
                           const std::vector<JavaArgument>& arguments = {});

private:
    JavaVm();
    jvalue call(const char* className, const char* method, const char* signature,
                const std::vector<JavaArgument>& arguments, char kind);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
};

// What the doubles recorded since the last take, one call per entry:
// "AppActivity.buyProduct(pay_gems25) on main".
std::vector<std::string> takeHostCalls();
// HostRecord.answer / throwFrom / reset / joinHostThreads.
void hostAnswers(const std::string& key, const std::string& value);
void hostThrowsFrom(const std::string& method);
void resetHost();
void joinHostThreads();

}  // namespace jvmtest
